// The deal: a robber of level 3 searches the player, who offers him one item.
#pragma once

#include "levels/level3.h"

namespace zarn {

// The right item puts `l` out and makes him drop the next one; anything else, or nothing to
// offer, kills.
void sacuj(lupic l, stav_tlupy& s);

}  // namespace zarn
