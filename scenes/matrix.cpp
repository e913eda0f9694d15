#include "scenes/matrix.h"

namespace zarn {

// TODO(scenes): not yet written.
void matrix() {}
void progProg() {}

}  // namespace zarn
