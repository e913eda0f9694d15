// The robber menus of level 3: what each robber answers, and the search that starts a deal.
#pragma once

#include "levels/level3.h"

namespace zarn {

// Opens the menu of `l`, who is not out yet, and runs the answer to the key pressed.
void mluv(lupic l, stav_tlupy& s);

}  // namespace zarn
