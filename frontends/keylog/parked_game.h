// A game replayed from a log on a machine, a stack and globals of its own, and parked in the
// wait where live play would take over: the proof that a log loads, kept so that the game it
// proved is played on instead of being replayed a second time; and a shadow of the game under
// way, replayed a little at a time while the player thinks, parked where an undo or a load may
// want it. Only where fibers are (Fiber::kAvailable).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/keylog/fiber.h"
#include "frontends/keylog/recorder.h"
#include "frontends/keylog/replay.h"
#include "game/zarn2.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends::keylog {

class ParkedGame : public pc::Host {
  public:
    using Moment = std::chrono::steady_clock::time_point;

    // A game that replays `plan` from power-on in the language chosen now, with `recorder`
    // (started on the plan's keys) taking its reads; replayOn runs it.
    ParkedGame(ReplayPlan plan, Recorder recorder);
    // A game that replays `plan`, its reads taken by a copy of `known` (which keeps the reads of
    // the keys the two logs share, see Recorder::start), its log going on in the language chosen
    // now, whichever the plan was saved in.
    static std::shared_ptr<ParkedGame> replaying(const ReplayPlan& plan, Recorder known = {});
    // A game still parked is unwound first.
    ~ParkedGame() override;
    ParkedGame(const ParkedGame&) = delete;
    ParkedGame& operator=(const ParkedGame&) = delete;

    // Replays on until the game is parked at its plan's end (true), or until the real time
    // `stopBy` has come (false: the next call goes on), telling `progress` now and then. False
    // too, and the game is over, when it ends before its plan does. Throws ReplayFailed (the
    // game is then over).
    bool replayOn(std::optional<Moment> stopBy, Replay::Progress progress = {});
    // Replays on to the plan's end: empty once parked there, else why not (a message's Czech
    // line; the game is then over).
    std::string_view replayToEnd(Replay::Progress progress = {});
    // Whether it can be replayed on to the end of `plan` instead (see goesOn), in the language
    // chosen now (and nothing else has taken it up). Then goOnTo does it.
    bool canGoOnTo(const ReplayPlan& plan) const;
    bool canGoOn() const;
    void goOnTo(const ReplayPlan& plan);
    // The same for a plan that is the first `count` of `keys` (which begin with this one's keys)
    // and ends at `until`.
    void goOnTo(const std::vector<ScriptKey>& keys, std::size_t count, pc::Nanos until);
    const ReplayPlan& plan() const { return plan_; }
    bool parked() const { return parked_; }
    // Where the game's wait before the one it is in ended (none: -1).
    pc::Nanos endBefore() const { return endBefore_; }
    bool over() const { return fiber_.finished(); }

    const pc::Machine& machine() const { return *own_; }
    // The machine and the log are the new owner's once it plays on.
    std::unique_ptr<pc::Machine> takeMachine() { return std::move(machine_); }
    Recorder takeRecorder() { return std::move(recorder_); }
    // Plays on from the parked wait with `host` as the game's host until the game ends: its
    // outcome, with the game's globals as it left them. What `host` throws comes out here.
    pc::Outcome playOn(pc::Host& host);

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Port& port) override;

  private:
    // Runs the game until it suspends or ends; the caller's globals and machine are put back
    // after, unless `keepFinished` and the game has ended.
    void run(bool keepFinished);
    // Back to the caller of run, until run is called again.
    void suspend();

    ReplayPlan plan_;
    Recorder recorder_;
    std::string language_;
    Replay replay_;
    std::unique_ptr<pc::Machine> machine_;
    pc::Machine* own_ = nullptr;  // machine_, also once taken
    Fiber fiber_;
    std::unique_ptr<zarn::GlobalsAside> globals_;  // the game's, while it is suspended
    pc::Host* host_ = nullptr;                     // once it plays on
    pc::Outcome outcome_;
    std::optional<Moment> stopBy_;
    long long waits_ = 0;
    pc::Nanos end_ = -1, endBefore_ = -1;  // where its last wait ended, and the one before this
    bool parked_ = false;
    bool unwinding_ = false;
};

}  // namespace frontends::keylog
