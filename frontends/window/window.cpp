#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "frontends/frontends.h"
#include "frontends/wall_clock.h"
#include "frontends/window/window_host.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends {

namespace {
constexpr int kFrontEndFailed = 4;
}

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int runWindow(const Options& o) {
    pc::Machine m;
    if (o.seed) m.fixRandomizeSeed(*o.seed);
    m.clockAtStart = hundredthsSinceMidnight();
    try {
        WindowHost host;
        const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
        if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
        return outcome.status;
    } catch (const std::runtime_error& e) {
        std::cerr << "zarn2: " << e.what() << "\n";
        return kFrontEndFailed;
    }
}

}  // namespace frontends
