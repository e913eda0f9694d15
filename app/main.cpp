// zarn2: chooses the front-end that runs the emulated PC, and hands it the command line.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/common/person_host.h"
#include "frontends/frontends.h"
#include "frontends/options.h"
#include "frontends/standard_streams.h"
#include "lang/catalogue.h"

namespace {

constexpr int kBadCommandLine = 2;

frontends::FrontEnd chooseFrontEnd() {
    if (frontends::displayAvailable()) return frontends::FrontEnd::Window;
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return frontends::FrontEnd::Terminal;
    return frontends::FrontEnd::Headless;
}

}  // namespace

int main(int argc, char** argv) {
    frontends::openClosedStandardStreams();
    // A closed pipe must show as a failed write (and the run-time error), not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    // So must a file that grows past the size limit (ulimit -f): its write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    const frontends::ParseResult parsed =
        frontends::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "zarn2: " << parsed.error << "\n";
        return kBadCommandLine;
    }
    frontends::Options o = parsed.options;
    lang::choose(o.language);
    if (o.help) {
        std::cout << frontends::usage();
        return 0;
    }
    if (o.version) {
        std::cout << "zarn2 " ZARN2_VERSION "\n";
        return 0;
    }
    if (const std::string error = frontends::openStartLog(o); !error.empty()) {
        std::cerr << "zarn2: " << error << "\n";
        return kBadCommandLine;
    }
    if (o.frontEnd == frontends::FrontEnd::Automatic) o.frontEnd = chooseFrontEnd();
    switch (o.frontEnd) {
        case frontends::FrontEnd::Window:
            return frontends::runWindow(o);
        case frontends::FrontEnd::Terminal:
            return frontends::runTerminal(o);
        case frontends::FrontEnd::Plain:
            return frontends::runPlain(o);
        case frontends::FrontEnd::Headless:
            if (!o.keys && !o.keysFile) {
                std::cerr << "zarn2: no display and no terminal to play in; see zarn2 --help\n";
                return kBadCommandLine;
            }
            return frontends::runHeadless(o);
        case frontends::FrontEnd::Automatic:
            break;
    }
    return kBadCommandLine;
}
