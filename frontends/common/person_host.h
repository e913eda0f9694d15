// The host of a game a person plays: the real-time clock, under a session that logs every key so
// that the player can save, load and undo (the chords come through the input source), resume a
// save, record the game or watch a recorded one (the options --resume, --record, --replay).
#pragma once

#include <memory>
#include <string>

#include "frontends/common/realtime_clock.h"
#include "frontends/keylog/session.h"
#include "frontends/options.h"

namespace frontends {

class PersonHost {
  public:
    // `saves`: where saves are kept (none given: files in the data folder).
    PersonHost(InputSource& input, Presenter& presenter, const Options& o,
               RealTime realNow = steadyNow, std::shared_ptr<keylog::SaveStore> saves = nullptr);

    pc::Host& host() { return session_; }
    keylog::Session& session() { return session_; }
    RealTimeClock& clock() { return clock_; }

  private:
    RealTimeClock clock_;
    keylog::Session session_;
};

// The log that --resume or --replay names, read before any front-end opens; an error line naming
// the file when it is not a good log. Whether it replays to the screen it was saved on is proven
// by the one replay that resumes it: a run that cannot ends with status 2 and a line naming it.
std::string openStartLog(Options& o);

}  // namespace frontends
