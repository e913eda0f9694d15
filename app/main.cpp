// zarn2: reads the command line and runs the game on the front-end it names, or on the one the
// automatic choice takes (frontends/front_ends.h).
#include <csignal>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/exit_status.h"
#include "frontends/common/language_choice.h"
#include "frontends/common/printable.h"
#include "frontends/front_ends.h"
#include "frontends/options.h"
#include "frontends/standard_streams.h"
#include "lang/catalogue.h"

int main(int argc, char** argv) {
    frontends::openClosedStandardStreams();
    // A closed pipe must show as a failed write (and the run-time error), not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    // So must a file that grows past the size limit (ulimit -f): its write fails with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    const frontends::ParseResult parsed =
        frontends::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "zarn2: " << frontends::printable(parsed.error) << "\n";
        return frontends::kBadCommandLine;
    }
    const frontends::Options& o = parsed.options;
    if (o.help) {
        std::cout << frontends::usage();
        return frontends::kGameEnded;
    }
    if (o.version) {
        std::cout << "zarn2 " ZARN2_VERSION "\n";
        return frontends::kGameEnded;
    }
    if (o.listSaves) {
        std::cout << frontends::listSaves();
        return frontends::kGameEnded;
    }
    // Said in the command line's language: the language to play is not known yet (a replay's log
    // names it).
    std::string error;
    frontends::StartLog start;
    {
        const lang::Choosing commandLine(lang::kCommandLine);
        if (o.link) {
            std::cout << frontends::linkToPrint(o, error);
            if (error.empty()) return frontends::kGameEnded;
        } else {
            error = frontends::openStartLog(o, start);
        }
    }
    if (!error.empty()) {
        std::cerr << "zarn2: " << frontends::printable(error) << "\n";
        return frontends::kBadCommandLine;
    }
    lang::choose(frontends::languageToPlay(o, start));
    return frontends::runChosenFrontEnd(o, std::move(start));
}
