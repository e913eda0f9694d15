// zarn2 built without SDL2: there is no window to open.
#include "frontends/front_ends.h"
#include "frontends/window/display.h"

namespace frontends {

namespace {
constexpr const char* kWithout = "this zarn2 was built without the window (SDL2 was not found)";
}

std::string whyNoWindowHere() {
    return kWithout;
}

Opened openWindow(const Options&, const StartLog&) {
    return Opened::cannot(kWithout);
}

}  // namespace frontends
