// One way to run a game, for every front-end: the machine powered on, the game played on the
// front-end's host, its end reported in one way and one exit status (exit_status.h) returned.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/exit_status.h"
#include "frontends/common/front_end.h"
#include "frontends/keylog/session.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace frontends {

struct GameEnd {
    int status = kGameEnded;
    bool inputEnded = false;  // the run stopped because the front-end's input ended
    std::string report;       // the line for stderr, empty when the game ended normally
    pc::Nanos emulated = 0;   // emulated time at the end
    // After the report, for runGame: a line for standard output (the headless player's play
    // time), and a terminating signal that ended the run, raised again so that the parent sees
    // how the game ended (0: none).
    std::string afterReport{};
    int raise = 0;
};

// Plays the game on `stage` on a PC switched on with stage.powerOn(given); reports nothing.
GameEnd playGame(Stage& stage, std::optional<std::uint32_t> given);

// What a person is told when the game ended as a game ends (won, or quit from the game's own
// screen): "Cas hry: 0:12:34.567", its emulated play time, the same on every machine; empty for
// any other end.
std::string playTimeNotice(const GameEnd& end);

// playGame, then the report on stderr (after a person's game that ended, its playTimeNotice): the
// run time's error report as the game's run time words it, any other end as one line "zarn2: ...";
// then the end's afterReport and its signal. Returns the exit status.
int runGame(Stage& stage, std::optional<std::uint32_t> given);

// A front-end that cannot start (no display, no terminal): its one line and kCannotStart.
int cannotStart(const std::string& why);

}  // namespace frontends
