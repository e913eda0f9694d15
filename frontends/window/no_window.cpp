// zarn2 built without SDL2: there is no window to open.
#include "frontends/common/run_game.h"
#include "frontends/frontends.h"

namespace frontends {

bool displayAvailable() {
    return false;
}

int runWindow(const Options&) {
    return cannotStart("this zarn2 was built without the window (SDL2 was not found)");
}

}  // namespace frontends
