#include <iostream>

#include "frontends/frontends.h"

namespace frontends {

// TODO(terminal front-end): not yet written.
int runTerminal(const Options&) {
    std::cerr << "zarn2: the terminal front-end is not built yet; use --headless\n";
    return 2;
}

}  // namespace frontends
