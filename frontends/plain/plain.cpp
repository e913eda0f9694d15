#include <iostream>

#include "frontends/frontends.h"

namespace frontends {

// TODO(plain front-end): not yet written.
int runPlain(const Options&) {
    std::cerr << "zarn2: the plain front-end is not built yet; use --headless\n";
    return 2;
}

}  // namespace frontends
