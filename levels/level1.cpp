#include "levels/level1.h"

#include "game/globals.h"

namespace zarn {

// TODO(level 1): not yet written; the level is passed at once.
void level1() {
    vyhral = true;
}

}  // namespace zarn
