#include "scenes/intro.h"

namespace zarn {

// TODO(scenes): not yet written.
void intro() {}
void tesavorlin_logo() {}
void uvadi_zarn2() {}
void cykliPal(int) {}

}  // namespace zarn
