#include "scenes/uvod.h"

namespace zarn {

// TODO(scenes): not yet written.
void uvedeni_do_deje() {}
void tunel() {}

}  // namespace zarn
