#include "scenes/outro.h"

namespace zarn {

// TODO(scenes): not yet written.
void outro() {}

}  // namespace zarn
