#include "frontends/keylog/parked_game.h"

#include <utility>

#include "frontends/keylog/key_log.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

// Thrown into a parked game that is given up, so that its stack unwinds as any game's does.
struct Unwound {};

}  // namespace

ParkedGame::ParkedGame(ReplayPlan plan, Recorder recorder, Replay::Progress progress)
    : plan_(std::move(plan)),
      recorder_(std::move(recorder)),
      machine_(std::make_unique<pc::Machine>(powerOnOf(plan_.header))),
      own_(machine_.get()),
      fiber_([this] { outcome_ = pc::runProgram(*own_, *this, zarn::zarn2); }) {
    replay_.emplace(plan_, std::move(progress));
}

std::unique_ptr<ParkedGame> ParkedGame::replay(ReplayPlan plan, Recorder recorder,
                                               Replay::Progress progress, std::string& error) {
    std::unique_ptr<ParkedGame> game(
        new ParkedGame(std::move(plan), std::move(recorder), std::move(progress)));
    try {
        game->run(false);
    } catch (const ReplayFailed& f) {
        error = lang::message(f.reason);
        return nullptr;
    }
    if (game->fiber_.finished()) {
        error = lang::message(kEndsBeforeTheSave);
        return nullptr;
    }
    return game;
}

ParkedGame::~ParkedGame() {
    if (!fiber_.started() || fiber_.finished()) return;
    unwinding_ = true;
    try {
        run(false);
    } catch (const Unwound&) {
    }
}

pc::Outcome ParkedGame::playOn(pc::Host& host) {
    host_ = &host;
    run(true);
    return outcome_;
}

void ParkedGame::run(bool keepFinished) {
    pc::Machine* const callersMachine = pc::detail::current;
    auto callers = std::make_unique<zarn::GlobalsAside>();
    globals_.reset();  // the game's own, as it parked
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

void ParkedGame::waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    if (!host_) {
        if (replay_->wait(port, deadline, wakeOnKey)) return;
        // Where live play takes over: parked in this wait until played on or given up.
        replay_.reset();
        fiber_.suspend();
        if (unwinding_) throw Unwound{};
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
