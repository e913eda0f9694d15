#include <iostream>

#include "frontends/frontends.h"

namespace frontends {

// TODO(window front-end): not yet written.
int runWindow(const Options&) {
    std::cerr << "zarn2: the window front-end is not built yet; use --headless\n";
    return 2;
}

}  // namespace frontends

namespace frontends {
bool displayAvailable() {
    return false;
}
}  // namespace frontends
