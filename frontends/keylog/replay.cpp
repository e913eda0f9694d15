#include "frontends/keylog/replay.h"

#include "frontends/keylog/key_log.h"
#include "frontends/keylog/timed_keys.h"
#include "game/zarn2.h"
#include "pc/host.h"
#include "pc/port.h"
#include "pc/program.h"

namespace frontends::keylog {

Replay::Replay(const ReplayPlan& plan) : plan_(plan) {}

bool Replay::wait(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    if (++waits_ % 4096 == 0 && std::chrono::steady_clock::now() - started_ > kBudget)
        throw ReplayFailed{"the log takes too long to replay"};
    // Most waits of an animation come long before the next key.
    const bool due = next_ < plan_.keys.size() && plan_.keys[next_].at <= deadline;
    const bool typed = due && typeDueKeys(m, plan_.keys, next_, deadline, wakeOnKey);
    if (wakeOnKey && typed) return true;
    const bool usedUp = next_ >= plan_.keys.size();
    if (usedUp && ((wakeOnKey && deadline == pc::kForever) || deadline >= plan_.until)) {
        if (plan_.check && stateCheck(m) != *plan_.check)
            throw ReplayFailed{"the game does not come back to the screen the log was saved on"};
        return false;
    }
    if (deadline != pc::kForever) pc::runTo(m, deadline);
    return true;
}

namespace {

struct Reached {};

// Replays and stops where live play would begin.
class VerifyingHost : public pc::Host {
  public:
    explicit VerifyingHost(const ReplayPlan& plan) : replay_(plan) {}
    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override {
        if (!replay_.wait(m, deadline, wakeOnKey)) throw Reached{};
    }

  private:
    Replay replay_;
};

}  // namespace

std::string verifyReplay(const ReplayPlan& plan) {
    const zarn::GlobalsAside aside;
    pc::Machine m(powerOnOf(plan.header));
    VerifyingHost host(plan);
    try {
        pc::runProgram(m, host, zarn::zarn2);
    } catch (const Reached&) {
        return {};
    } catch (const ReplayFailed& f) {
        return f.reason;
    }
    return "the game ends before the moment the log was saved";
}

}  // namespace frontends::keylog
