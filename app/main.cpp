// zarn2: reads the command line and runs the game on the front-end it names, or on the one the
// automatic choice takes (frontends/front_ends.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/common/exit_status.h"
#include "frontends/front_ends.h"
#include "frontends/options.h"

int main(int argc, char** argv) {
    // A closed pipe must show as a failed write (and the run-time error), not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    const frontends::ParseResult parsed =
        frontends::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "zarn2: " << parsed.error << "\n";
        return frontends::kBadCommandLine;
    }
    if (parsed.options.help) {
        std::cout << frontends::usage();
        return frontends::kGameEnded;
    }
    if (parsed.options.version) {
        std::cout << "zarn2 1.0.0\n";
        return frontends::kGameEnded;
    }
    return frontends::runChosenFrontEnd(parsed.options);
}
