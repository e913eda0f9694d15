// A person's game with a memory. Every key is logged with its emulated moment as it comes, so that
// saving writes the log, loading replays a log on the jumping clock and goes on live from where
// it ends, and undo replays the log without its last choice. The game notices none of it: it
// sees the keys it saw, at the moments it saw them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontends/keylog/record_file.h"
#include "frontends/keylog/recorder.h"
#include "frontends/keylog/replay.h"
#include "frontends/keylog/save_store.h"
#include "pc/host.h"
#include "pc/program.h"

namespace frontends::keylog {

// What the player asks of the log, by a chord the game never reads.
enum class Ask { Save, Load, Undo };

// The real-time front-end under a session.
class LiveHost : public pc::Host {
  public:
    // As pc::Host, and besides: returns early, with m.now at the emulated moment reached (never
    // past the deadline), as soon as the session has been asked something (Session::asked).
    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override = 0;
    // Emulated time has jumped (a replay ran on the jumping clock): m.now is the present now,
    // and the screen is new.
    virtual void resync(const pc::Machine& m) = 0;
    // A line for the player about a save, a load or an undo, where he looks, outside the game's
    // own screen.
    virtual void tell(const std::string& line) = 0;
};

struct SessionFiles {
    std::shared_ptr<SaveStore> saves;   // none: saving and loading are not offered
    std::optional<std::string> record;  // --record FILE: the whole game's log, kept up to date
};

class Session : public pc::Host {
  public:
    Session(LiveHost& live, SessionFiles files);

    // The front-end saw the chord for `a`; the session acts at the next moment that is safe.
    void ask(Ask a) { asked_ = a; }
    bool asked() const { return asked_.has_value(); }

    // The game starts from a log: replayed on the jumping clock (--resume), or at the pace it was
    // recorded (--replay) until the log ends or the player types a key of his own. A log that
    // does not replay to where it promises ends the run with status 2 and a line naming `where`.
    void startFrom(ReplayPlan plan, bool paced, std::string where = "the log");

    // Runs the game until it ends, on a fresh `machine`; `powerOn` sets one up for live play.
    // Loads and undos start it again, on another fresh machine, from a replay.
    pc::Outcome run(std::unique_ptr<pc::Machine>& machine,
                    const std::function<void(pc::Machine&)>& powerOn);

    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Machine& m) override;

  private:
    struct Restart {
        ReplayPlan plan;
        std::string done;  // what to tell once it has replayed
    };

    void act(pc::Machine& m);
    void save(const pc::Machine& m);
    ReplayPlan here(const pc::Machine& m) const;
    bool pacedStep(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey);
    bool takeOver(bool keyCame);
    void loading(double done);
    void keepRecord(const pc::Machine& m);

    LiveHost& live_;
    SessionFiles files_;
    Recorder recorder_;
    std::optional<RecordFile> record_;  // --record
    std::optional<Ask> asked_;
    std::optional<ReplayPlan> start_;
    bool startPaced_ = false;
    std::string startWhere_;
    // The replay under way, and what it replays.
    ReplayPlan plan_;
    std::optional<Replay> replay_;
    std::string whenReplayed_;
    bool toldLoading_ = false;            // the replay under way has said that it is loading
    std::optional<ReplayPlan> fallback_;  // the game as it was before a load that may fail
    bool paced_ = false;
    std::size_t pacedNext_ = 0;
};

}  // namespace frontends::keylog
