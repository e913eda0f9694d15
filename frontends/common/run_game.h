// One way to run a game, for every front-end: the machine powered on, the game played on the
// front-end's host, its end reported in one way and one exit status (exit_status.h) returned.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/exit_status.h"
#include "frontends/keylog/session.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace frontends {

struct GameEnd;

// What a front-end brings to a game.
class Stage {
  public:
    virtual ~Stage() = default;
    // The host the machine runs on while the game plays.
    virtual pc::Host& host() = 0;
    // What the PC is switched on with, Randomize taking `given` (--seed) if there is one: the time
    // of day where a person plays (the default), a fixed moment or a log's header where a script
    // does.
    virtual pc::PowerOn powerOn(std::optional<std::uint32_t> given) const;
    // The exit status when the front-end's input ended (pc::InputExhausted).
    virtual int inputEndedStatus() const { return kInputEnded; }
    // The game ended with `status`: the front-end's last words, before the end is reported (the
    // transcript's last block, the terminal put back as it was found).
    virtual void finish(pc::Machine& /*m*/, int /*status*/) {}
    // The front-end's own reason for the end, where it outweighs the game's (a keys stream that
    // broke under the game).
    virtual void overrule(GameEnd& /*end*/) {}
    // Last of all, after the report: a run ended by a signal raises it again here, so that the
    // parent sees how the game ended.
    virtual void afterReport() {}
    // The session of a game a person plays (saves, loads, undos), which runs it; none: the host
    // runs it alone.
    virtual keylog::Session* session() { return nullptr; }
};

// A front-end made ready to play, or why it cannot be.
struct Opened {
    std::unique_ptr<Stage> stage;  // null: it cannot start
    std::string why;               // why not, as one line without the "zarn2: " prefix
    int status = kCannotStart;     // the exit status then: kBadCommandLine for bad options

    static Opened cannot(std::string why, int status = kCannotStart) {
        return {nullptr, std::move(why), status};
    }
};

struct GameEnd {
    int status = kGameEnded;
    bool inputEnded = false;  // the run stopped because the front-end's input ended
    std::string report;       // the line for stderr, empty when the game ended normally
    pc::Nanos emulated = 0;   // emulated time at the end
};

// Plays the game on `stage` on a PC switched on with stage.powerOn(given); reports nothing.
GameEnd playGame(Stage& stage, std::optional<std::uint32_t> given);

// playGame, then the report on stderr: the run time's error report as the game's run time words
// it, any other end as one line "zarn2: ...". Returns the exit status.
int runGame(Stage& stage, std::optional<std::uint32_t> given);

// A front-end that cannot start (no display, no terminal): its one line and kCannotStart.
int cannotStart(const std::string& why);

}  // namespace frontends
