#include "frontends/keylog/session.h"

#include <algorithm>
#include <utility>

#include "frontends/keylog/key_log.h"
#include "frontends/keylog/save_files.h"
#include "frontends/keylog/timed_keys.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace frontends::keylog {

Session::Session(LiveHost& live, SessionFiles files) : live_(live), files_(std::move(files)) {}

void Session::startFrom(ReplayPlan plan, bool paced) {
    start_ = std::move(plan);
    startPaced_ = paced;
}

pc::Outcome Session::run(std::unique_ptr<pc::Machine>& machine,
                         const std::function<void(pc::Machine&)>& powerOn) {
    std::optional<ReplayPlan> plan = std::exchange(start_, std::nullopt);
    bool paced = startPaced_;
    for (;;) {
        machine = std::make_unique<pc::Machine>();
        pc::Machine& m = *machine;
        replay_.reset();
        paced_ = false;
        if (plan) {
            keylog::powerOn(m, plan->header);
            // A fast replay's keys are all typed before play goes on; a paced one's as they come.
            recorder_.start(plan->header, paced ? std::vector<ScriptKey>{} : plan->keys);
            plan_ = std::move(*plan);
            paced_ = paced;
            pacedNext_ = 0;
            if (!paced) replay_.emplace(plan_);
        } else {
            powerOn(m);
            recorder_.start(headerOf(m));
        }
        plan.reset();
        paced = false;
        try {
            pc::Outcome outcome = pc::runProgram(m, *this, zarn::zarn2);
            if (replay_) throw ReplayFailed{"the game ends before the moment the log was saved"};
            keepRecord(m);
            return outcome;
        } catch (Restart& r) {
            plan = std::move(r.plan);
            whenReplayed_ = std::move(r.done);
        } catch (const ReplayFailed& f) {
            if (!fallback_) return pc::Outcome{2, false, "zarn2: " + f.reason};
            live_.tell("cannot load: " + f.reason);
            plan = std::exchange(fallback_, std::nullopt);
            whenReplayed_.clear();
        }
    }
}

void Session::waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    if (replay_) {
        if (replay_->wait(m, deadline, wakeOnKey)) return;
        replay_.reset();
        fallback_.reset();
        live_.resync(m);
        if (!whenReplayed_.empty()) live_.tell(std::exchange(whenReplayed_, {}));
    }
    for (;;) {
        act(m);
        if (paced_ && pacedStep(m, deadline, wakeOnKey)) return;
        recorder_.beforeWait(m);
        live_.waitUntil(m, deadline, wakeOnKey);
        recorder_.afterWait(m);
        // The chord is acted on at the next wait that goes on (this one, or the game's next):
        // where the wait is over, a key that came with the chord is the game's first. A replay
        // can stop at a wait, but never at a key wait's end with a key the game has yet to read.
        if (!asked_) return;
        if (wakeOnKey ? pc::inputWaiting(m) : m.now >= deadline) return;
    }
}

// A replay at its recorded pace: live time runs up to each logged key, which then arrives as it
// did. A key of the player's own ends the replay: he takes over from there. Returns whether this
// wait is over.
bool Session::pacedStep(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    const std::vector<ScriptKey>& keys = plan_.keys;
    auto liveUntil = [&](pc::Nanos t) {
        const std::size_t logged = recorder_.keys().size();
        recorder_.beforeWait(m);
        live_.waitUntil(m, t, false);
        recorder_.afterWait(m);
        const bool quiet = recorder_.keys().size() == logged;
        if (quiet) act(m);
        return quiet;
    };
    while (pacedNext_ < keys.size() && keys[pacedNext_].at <= deadline) {
        const pc::Nanos at = keys[pacedNext_].at;
        while (m.now < at) {
            if (!liveUntil(at)) return takeOver(wakeOnKey);
        }
        recorder_.beforeWait(m);
        typeDueKeys(m, keys, pacedNext_, at, true);
        recorder_.afterWait(m);
        if (wakeOnKey) return true;
    }
    if (pacedNext_ >= keys.size()) return takeOver(false);
    // Nothing logged is due in this wait: it passes live.
    while (m.now < deadline && deadline != pc::kForever) {
        if (!liveUntil(deadline)) return takeOver(wakeOnKey);
    }
    return true;
}

bool Session::takeOver(bool keyCame) {
    paced_ = false;
    live_.tell("the replay has ended: you play on from here");
    return keyCame;
}

void Session::onKeyRead(pc::Machine& m) {
    recorder_.onKeyRead(m);
    // A replay shows nothing: the player sees where it ends, not how it got there.
    if (replay_) return;
    live_.onKeyRead(m);
    keepRecord(m);
}

ReplayPlan Session::here(const pc::Machine& m) const {
    return {recorder_.header(), recorder_.keys(), m.now, stateCheck(m)};
}

void Session::act(pc::Machine& m) {
    if (!asked_) return;
    const Ask a = *std::exchange(asked_, std::nullopt);
    if (!files_.saves && a != Ask::Undo) return live_.tell("saving is not offered here");
    if (a == Ask::Save) return save(m);
    if (a == Ask::Load) {
        // Proved before the game is left, so that a load that fails leaves it as it was.
        LoadedLog loaded = files_.saves->loadQuick();
        if (loaded.error.empty()) loaded.error = verifyReplay(loaded.plan);
        if (!loaded.error.empty()) return live_.tell("cannot load: " + loaded.error);
        fallback_ = here(m);
        throw Restart{std::move(loaded.plan), "loaded the quick save"};
    }
    std::optional<Rewind> back = recorder_.undo(m);
    if (!back) return live_.tell("nothing to undo");
    fallback_ = here(m);
    throw Restart{{recorder_.header(), std::move(back->keys), back->until, std::nullopt}, "undone"};
}

void Session::save(const pc::Machine& m) {
    const std::string text = recorder_.save(m);
    // Told as saved only once it is proved to load: read back and replayed to where it ends.
    const LoadedLog back = parseLog(text, "the save", true);
    const std::string why = back.error.empty() ? verifyReplay(back.plan) : back.error;
    if (!why.empty()) return live_.tell("not saved: " + why);
    std::string error;
    const std::string path = files_.saves->save(text, error);
    live_.tell(error.empty() ? "saved: " + path : error);
}

void Session::keepRecord(const pc::Machine& m) {
    if (!files_.record) return;
    const std::string error = writeWhole(*files_.record, recorder_.record(m));
    if (!error.empty()) {
        live_.tell(error);
        files_.record.reset();
    }
}

}  // namespace frontends::keylog
