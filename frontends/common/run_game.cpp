#include "frontends/common/run_game.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "frontends/common/play_time.h"
#include "frontends/common/printable.h"
#include "frontends/common/wall_clock.h"
#include "game/zarn2.h"
#include "lang/catalogue.h"
#include "pc/program.h"

namespace frontends {

pc::PowerOn Stage::powerOn(std::optional<std::uint32_t> given) const {
    return {hundredthsSinceMidnight(), given};
}

GameEnd playGame(Stage& stage, std::optional<std::uint32_t> given) {
    const pc::PowerOn on = stage.powerOn(given);
    // On the heap: the page's stack is small, and the machine holds the 64 KiB video window.
    auto machine = std::make_unique<pc::Machine>(on);
    GameEnd end;
    try {
        keylog::Session* session = stage.session();
        const pc::Outcome outcome = session ? session->run(machine, on)
                                            : pc::runProgram(*machine, stage.host(), zarn::zarn2);
        end.inputEnded = outcome.inputExhausted;
        end.status = outcome.inputExhausted ? kInputEnded : outcome.status;
        end.report = outcome.inputExhausted ? "zarn2: " + outcome.report : outcome.report;
    } catch (const std::runtime_error& e) {
        // The front-end itself failed under the game (a window that cannot be drawn into).
        end.status = kCannotStart;
        end.report = std::string("zarn2: ") + e.what();
    }
    pc::Machine& m = *machine;
    pc::Port port(m);
    stage.finish(port, end);
    // A device that failed after the game last looked (the transcript's last block) still makes
    // the run a failed one; an input that ended stays the reason.
    if (m.ioError != 0 && !end.inputEnded && end.status != m.ioError) {
        end.status = m.ioError;
        end.report = pc::runErrorReport(m.ioError);
    }
    end.emulated = m.now;
    return end;
}

std::string playTimeNotice(const GameEnd& end) {
    if (end.status != kGameEnded || end.inputEnded) return {};
    return lang::message("Cas hry: %s", {formatPlayTime(end.emulated)});
}

int runGame(Stage& stage, std::optional<std::uint32_t> given) {
    const GameEnd end = playGame(stage, given);
    if (!end.report.empty()) std::cerr << printable(end.report) << "\n";
    if (const std::string notice = playTimeNotice(end); stage.session() && !notice.empty())
        std::cerr << "zarn2: " << printable(notice) << "\n";
    if (!end.afterReport.empty()) {
        std::fputs(end.afterReport.c_str(), stdout);
        std::fflush(stdout);
    }
    if (end.raise != 0) {
        std::signal(end.raise, SIG_DFL);
        std::raise(end.raise);
        std::_Exit(128 + end.raise);  // the signal was blocked: its conventional status
    }
    return end.status;
}

int cannotStart(const std::string& why) {
    std::cerr << "zarn2: " << printable(why) << "\n";
    return kCannotStart;
}

}  // namespace frontends
