/*
 * Drives a game through a plan's keys one wait at a time, and judges whether a plan can be carried
 * on to a later one. Replay::wait returns true when it has served the wait and false at the wait
 * where live play would begin; a replay that takes too long or ends in another state throws
 * ReplayFailed. verifyReplay runs a whole game this way on a machine of its own and turns the way
 * it stopped into a message, empty for success.
 */
#include "frontends/keylog/replay.h"

#include <algorithm>
#include <utility>

#include "frontends/keylog/key_log.h"
#include "frontends/keylog/timed_keys.h"
#include "game/zarn2.h"
#include "lang/catalogue.h"
#include "pc/host.h"
#include "pc/port.h"
#include "pc/program.h"

namespace frontends::keylog {

Replay::Replay(const ReplayPlan& plan, Progress progress, pc::Nanos longest)
    : plan_(plan), progress_(std::move(progress)), longest_(longest) {}

bool Replay::wait(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    const pc::Machine& m = port.machine();
    ++waits_;
    // Counts waits in a row that find the clock unmoved. A game looping without emulated time
    // passing would not reach `longest_`, so this is what stops it.
    stalled_ = m.now == lastMoment_ ? stalled_ + 1 : 0;
    lastMoment_ = m.now;
    if (plan_.until > longest_ || m.now > longest_ || stalled_ > kStalledWaits)
        throw ReplayFailed{lang::messageId("zaznam by se prehraval prilis dlouho")};
    // The real clock is looked at once in 4096 waits to keep the others cheap.
    if (progress_ && waits_ % 4096 == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTold_ >= kProgressEvery) {
            lastTold_ = now;
            // A plan ending at 0 has nothing to divide by and counts as complete; min holds the
            // share at 1 when the machine is past the end.
            progress_(plan_.until > 0 ? std::min(1.0, static_cast<double>(m.now) /
                                                          static_cast<double>(plan_.until))
                                      : 1.0);
        }
    }
    // Most waits of an animation come long before the next key.
    const bool due = next_ < plan_.keys.size() && plan_.keys[next_].at <= deadline;
    const bool typed = due && typeDueKeys(port, plan_.keys, next_, deadline, wakeOnKey);
    // Comes before the test for the end, so that the game can read the last key before the replay
    // is judged finished.
    if (wakeOnKey && typed) return true;
    const bool usedUp = next_ >= plan_.keys.size();
    // With no keys left, the end is a wait for a key without a deadline, or one reaching
    // plan_.until. For an end at 1000, a deadline of 900 is run through and one of 1000 returns
    // false, the machine not yet moved to it.
    if (usedUp && ((wakeOnKey && deadline == pc::kForever) || deadline >= plan_.until)) {
        if (plan_.check && stateCheck(m) != *plan_.check)
            throw ReplayFailed{
                lang::messageId("hra se nevrati na obrazovku, na ktere byl zaznam ulozen")};
        return false;
    }
    if (deadline != pc::kForever) port.runTo(deadline);
    return true;
}

bool goesOn(const ReplayPlan& from, const ReplayPlan& to) {
    // The sizes are compared before std::equal, which reads as many keys from `to` as `from` has.
    if (!sameGame(from.header, to.header) || to.keys.size() < from.keys.size() ||
        !std::equal(from.keys.begin(), from.keys.end(), to.keys.begin(), sameKey))
        return false;
    return goesOnAfter(
        from, to.keys.size() > from.keys.size() ? &to.keys[from.keys.size()] : nullptr, to.until);
}

bool goesOnAfter(const ReplayPlan& from, const ScriptKey* next, pc::Nanos until) {
    // If `from` ends at 1000 with its last key at 800, a next key at 1000 will do but one at 900
    // will not, as the replay may already have passed it.
    if (until < from.until) return false;
    // A key of the same moment as the last one would have been typed with it.
    return !next ||
           (next->at >= from.until && (from.keys.empty() || next->at > from.keys.back().at));
}

namespace {

struct Reached {};

// Replays and stops where live play would begin.
class VerifyingHost : public pc::Host {
  public:
    explicit VerifyingHost(const ReplayPlan& plan) : replay_(plan) {}
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        // wait's false becomes an exception, as that is how the game's stack is left from inside a
        // wait.
        if (!replay_.wait(port, deadline, wakeOnKey)) throw Reached{};
    }

  private:
    Replay replay_;
};

}  // namespace

std::string verifyReplay(const ReplayPlan& plan) {
    // Declared first, so it is destroyed last: the caller's globals come back after the machine
    // and host are gone, whichever way the function is left.
    const zarn::GlobalsAside aside;
    pc::Machine m(powerOnOf(plan.header));
    VerifyingHost host(plan);
    try {
        pc::runProgram(m, host, zarn::zarn2);
    } catch (const Reached&) {
        return {};
    } catch (const ReplayFailed& f) {
        return lang::message(f.reason);
    }
    // Reached when the program returned by itself, before the plan's end.
    return lang::message(kEndsBeforeTheSave);
}

}  // namespace frontends::keylog
