// A game a person plays live: the real-time clock, under a session that logs every key so that
// the player can save, load and undo (the chords come through the input source), resume a save,
// record the game or watch a recorded one (the options --resume, --record, --replay).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/language_choice.h"
#include "frontends/common/realtime_clock.h"
#include "frontends/keylog/session.h"

namespace frontends {

// How a person's game starts, and whether it is recorded.
struct PersonStart {
    std::shared_ptr<const keylog::ReplayPlan> log;  // the log it starts from (--resume, --replay)
    bool paced = false;                             // played at the log's pace (--replay)
    std::optional<std::string> record;              // --record FILE
    std::string where = "the log";                  // the log's file, for the line refusing it
    std::size_t endLine = 0;                        // and the line of its {end} (0: none)
    std::shared_ptr<keylog::SaveStore> saves;       // where saves go; none: the data folder
    int fastForward = RealTimeClock::kFastForward;  // --fast-forward
    int replaySpeed = 1;                            // --replay-speed
    std::shared_ptr<keylog::ParkedGame> game;       // the log's game replayed already (--resume)
};

// Not a host itself: its session is the machine's host (host()), and runs the game on the clock.
class LiveGame {
  public:
    // `keepLanguage`: how the player's choice of language is kept (by default in the config
    // folder; none: the front-end keeps it itself).
    LiveGame(InputSource& input, Presenter& presenter, const PersonStart& start = {},
             RealTime realNow = steadyNow,
             std::function<std::string(std::string_view)> keepLanguage = rememberLanguage);

    pc::Host& host() { return session_; }
    keylog::Session& session() { return session_; }
    RealTimeClock& clock() { return clock_; }

  private:
    RealTimeClock clock_;
    keylog::Session session_;
};

}  // namespace frontends
