#include "frontends/keylog/parked_game.h"

#include <utility>

#include "frontends/keylog/key_log.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

// Thrown into a suspended game that is given up, so that its stack unwinds as any game's does.
struct Unwound {};

// How often a replay done a little at a time looks at the clock, in the machine's waits.
constexpr long long kWaitsBetweenLooks = 64;

}  // namespace

ParkedGame::ParkedGame(ReplayPlan plan, Recorder recorder)
    : plan_(std::move(plan)),
      recorder_(std::move(recorder)),
      language_(lang::chosen()),
      replay_(plan_),
      machine_(std::make_unique<pc::Machine>(powerOnOf(plan_.header))),
      own_(machine_.get()),
      fiber_([this] { outcome_ = pc::runProgram(*own_, *this, zarn::zarn2); }) {}

std::shared_ptr<ParkedGame> ParkedGame::replaying(const ReplayPlan& plan, Recorder known) {
    LogHeader header = plan.header;
    header.language = lang::chosen();
    known.start(header, plan.keys);
    return std::make_shared<ParkedGame>(plan, std::move(known));
}

ParkedGame::~ParkedGame() {
    if (!fiber_.started() || fiber_.finished()) return;
    unwinding_ = true;
    try {
        run(false);
    } catch (const Unwound&) {
    }
}

bool ParkedGame::replayOn(std::optional<Moment> stopBy, Replay::Progress progress) {
    if (parked_) return true;
    if (fiber_.finished()) return false;
    stopBy_ = stopBy;
    replay_.tell(std::move(progress));
    run(false);
    replay_.tell({});
    return parked_;
}

std::string_view ParkedGame::replayToEnd(Replay::Progress progress) {
    try {
        if (replayOn(std::nullopt, std::move(progress))) return {};
        return kEndsBeforeTheSave;
    } catch (const ReplayFailed& f) {
        return f.reason;
    }
}

bool ParkedGame::canGoOn() const {
    return !fiber_.finished() && !host_ && language_ == lang::chosen();
}

bool ParkedGame::canGoOnTo(const ReplayPlan& plan) const {
    return canGoOn() && goesOn(plan_, plan);
}

void ParkedGame::goOnTo(const ReplayPlan& plan) {
    goOnTo(plan.keys, plan.keys.size(), plan.until);
    plan_.check = plan.check;
}

void ParkedGame::goOnTo(const std::vector<ScriptKey>& keys, std::size_t count, pc::Nanos until) {
    // The replay reads on in plan_, its keys typed so far the same.
    recorder_.goOn(keys, count);
    plan_.keys.insert(plan_.keys.end(),
                      keys.begin() + static_cast<std::ptrdiff_t>(plan_.keys.size()),
                      keys.begin() + static_cast<std::ptrdiff_t>(count));
    plan_.until = until;
    plan_.check.reset();
    parked_ = false;
}

pc::Outcome ParkedGame::playOn(pc::Host& host) {
    host_ = &host;
    run(true);
    return outcome_;
}

void ParkedGame::run(bool keepFinished) {
    pc::Machine* const callersMachine = pc::detail::current;
    auto callers = std::make_unique<zarn::GlobalsAside>();
    globals_.reset();  // the game's own, as it was suspended
    pc::detail::current = own_;
    auto putBack = [&] {
        pc::detail::current = callersMachine;
        if (fiber_.finished() && keepFinished) {
            // The caller's globals are put back and the game's over them again, as if the game
            // had run on the caller's own stack.
            const zarn::GlobalsAside left;
            callers.reset();
            return;
        }
        if (!fiber_.finished()) globals_ = std::make_unique<zarn::GlobalsAside>();
        callers.reset();
    };
    try {
        fiber_.resume();
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
}

void ParkedGame::suspend() {
    fiber_.suspend();
    if (unwinding_) throw Unwound{};
}

void ParkedGame::waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    endBefore_ = end_;
    while (!host_) {
        if (stopBy_ && ++waits_ % kWaitsBetweenLooks == 0 &&
            std::chrono::steady_clock::now() >= *stopBy_) {
            suspend();
            continue;
        }
        if (replay_.wait(port, deadline, wakeOnKey)) {
            end_ = port.machine().now;
            return;
        }
        // Where live play would take over: parked in this wait until played on, replayed on
        // to a later end, or given up.
        parked_ = true;
        suspend();
    }
    host_->waitUntil(port, deadline, wakeOnKey);
}

void ParkedGame::onKeyRead(pc::Port& port) {
    if (host_)
        host_->onKeyRead(port);
    else
        recorder_.onKeyRead(port.machine());
}

}  // namespace frontends::keylog
