#include "scenes/death.h"

namespace zarn {

// TODO(scenes): not yet written.
void deathro() {}

}  // namespace zarn
