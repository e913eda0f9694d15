#include "scenes/mezilev.h"

namespace zarn {

// TODO(scenes): not yet written.
void mezilev1() {}
void mezilev2() {}

}  // namespace zarn
