// A game replayed from a log on a machine, a stack and globals of its own, and parked in the
// wait where live play takes over: the proof that a log loads, kept so that the game it proved
// is played on instead of being replayed a second time. Only where fibers are (Fiber::kAvailable).
#pragma once

#include <memory>
#include <optional>
#include <string>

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
    // Replays `plan` to its end with `recorder` (started on the plan's keys) taking its reads,
    // told `progress` now and then. A log that does not come back to where it promises leaves
    // `error` and no game.
    static std::unique_ptr<ParkedGame> replay(ReplayPlan plan, Recorder recorder,
                                              Replay::Progress progress, std::string& error);
    // A game still parked is unwound first.
    ~ParkedGame() override;
    ParkedGame(const ParkedGame&) = delete;
    ParkedGame& operator=(const ParkedGame&) = delete;

    const ReplayPlan& plan() const { return plan_; }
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
    ParkedGame(ReplayPlan plan, Recorder recorder, Replay::Progress progress);
    // Runs the game until it parks or ends; the caller's globals and machine are put back after,
    // unless `keepFinished` and the game has ended.
    void run(bool keepFinished);

    ReplayPlan plan_;
    Recorder recorder_;
    std::optional<Replay> replay_;
    std::unique_ptr<pc::Machine> machine_;
    pc::Machine* own_ = nullptr;  // machine_, also once taken
    Fiber fiber_;
    std::unique_ptr<zarn::GlobalsAside> globals_;  // the game's, while it is parked
    pc::Host* host_ = nullptr;                     // once it plays on
    pc::Outcome outcome_;
    bool unwinding_ = false;
};

}  // namespace frontends::keylog
