#include "levels/level3.h"

#include "game/globals.h"

namespace zarn {

// TODO(level 3): not yet written; the level is passed at once.
void level3() {
    vyhral = true;
}

}  // namespace zarn
