// zarn2 built without SDL2: there is no window to open.
#include <iostream>

#include "frontends/frontends.h"

namespace frontends {

bool displayAvailable() {
    return false;
}

int runWindow(const Options&) {
    std::cerr << "zarn2: this zarn2 was built without the window (SDL2 was not found)\n";
    return 2;
}

}  // namespace frontends
