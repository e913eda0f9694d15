#include "levels/level2.h"

#include "game/globals.h"

namespace zarn {

// TODO(level 2): not yet written; the level is passed at once.
void level2() {
    vyhral = true;
}

}  // namespace zarn
