#include "frontends/keylog/session.h"

#include <algorithm>
#include <new>
#include <utility>

#include "frontends/common/game_place.h"
#include "frontends/common/thumbnail.h"
#include "frontends/keylog/fiber.h"
#include "frontends/keylog/key_log.h"
#include "frontends/keylog/timed_keys.h"
#include "game/zarn2.h"
#include "lang/catalogue.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace frontends::keylog {

namespace {

// What a slot made now says of itself; with its thumbnail where `saves` keeps one.
SlotInfo infoOf(const pc::Machine& m, const SaveStore* saves) {
    return {{},
            levelNow(),
            placeOf(m),
            saves && saves->keepsPictures() ? thumbnailOf(m) : render::Picture{}};
}

}  // namespace

std::string nextLanguage() {
    const std::vector<std::string_view> codes = lang::codes();
    const auto at = std::find(codes.begin(), codes.end(), lang::chosen());
    return std::string(at == codes.end() || at + 1 == codes.end() ? codes.front() : *(at + 1));
}

Session::Session(LiveClock& live, SessionFiles files) : live_(live), files_(std::move(files)) {
    live_.workWhileIdle([this](const pc::Machine& m) { return shadowWork(m, kShadowSlice); });
    if (files_.record) record_.emplace(*files_.record);
}

void Session::startFrom(ReplayPlan plan, bool paced, std::string where,
                        std::shared_ptr<ParkedGame> game, std::size_t endLine) {
    if (!paced && game && game->canGoOnTo(plan)) startGame_ = std::move(game);
    if (!paced && !plan.check)
        whenReplayed_ =
            lang::message("hraje se dal bez overeni: zaznam nenese kontrolu sve obrazovky");
    if (!paced) savedPlan_ = plan;
    start_ = std::move(plan);
    startPaced_ = paced;
    startWhere_ = std::move(where);
    startEndLine_ = endLine;
}

pc::Outcome Session::run(std::unique_ptr<pc::Machine>& machine, const pc::PowerOn& live) {
    std::optional<ReplayPlan> plan = std::exchange(start_, std::nullopt);
    bool paced = startPaced_;
    // A proof's game, parked where its replay ended: played on in place of a replay.
    std::shared_ptr<ParkedGame> proved = std::exchange(startGame_, nullptr);
    // One still on its way (a long save resumed) gets there first, telling how far it has come.
    if (proved && !proved->parked()) {
        try {
            const std::string_view why =
                proved->replayToEnd([this](double done) { loading(done); });
            if (!why.empty()) {
                if (toldLoading_) tellLoading({});
                return pc::Outcome{2, false, startRefused(why)};
            }
        } catch (const EndedWhileLoading& e) {
            return e.outcome;
        }
    }
    for (;;) {
        machine = proved ? proved->takeMachine()
                         : std::make_unique<pc::Machine>(plan ? powerOnOf(plan->header) : live);
        pc::Machine& m = *machine;
        replay_.reset();
        if (!proved) toldLoading_ = false;
        if (record_) record_->rewrite();
        paced_ = false;
        handedOver_ = proved != nullptr;
        if (proved) {
            recorder_ = proved->takeRecorder();
            plan_ = std::move(*plan);
        } else if (plan) {
            // The log goes on in the language played now, whichever it was saved in.
            LogHeader header = plan->header;
            header.language = lang::chosen();
            // A fast replay's keys are all typed before play goes on; a paced one's as they come.
            recorder_.start(header, paced ? std::vector<ScriptKey>{} : plan->keys);
            plan_ = std::move(*plan);
            paced_ = paced;
            pacedNext_ = 0;
            if (paced)
                live_.tell(
                    lang::message("zaznam hry: mezernik ho zastavi, Tab zrychli, jina klavesa "
                                  "prevezme hru"));
            if (!paced) replay_.emplace(plan_, [this](double done) { loading(done); });
        } else {
            recorder_.start(headerOf(m));
        }
        plan.reset();
        paced = false;
        stop_.reset();
        // A game played on from where a replay parked it: its last wait was the replay's.
        lastEnd_ = proved ? proved->endBefore() : -1;
        forgetShadowsPlace();
        try {
            const std::shared_ptr<ParkedGame> game = std::exchange(proved, nullptr);
            pc::Outcome outcome =
                game ? game->playOn(*this) : pc::runProgram(m, *this, zarn::zarn2);
            if (replay_) throw ReplayFailed{kEndsBeforeTheSave};
            keepRecord(m);
            keepAutosave();
            return outcome;
        } catch (Restart& r) {
            // A load or an undo during a paced replay ends it: play goes on from what it brings.
            if (paced_) takeOver(false);
            plan = std::move(r.plan);
            proved = std::move(r.proved);
            whenReplayed_ = std::move(r.done);
            withPlace_ = r.withPlace;
            if (r.redo == Redo::Forget) redo_.clear();
            redoKeys_ = plan->keys.size();
        } catch (const EndedWhileLoading& e) {
            // As at a key wait: the game the load was to leave is kept.
            if (!replay_) keepRecord(m);
            keepAutosave();
            return e.outcome;
        } catch (const ReplayFailed& f) {
            if (!fallback_) return pc::Outcome{2, false, startRefused(f.reason)};
            live_.tell(lang::message("nelze nahrat: %s", {lang::message(f.reason)}));
            plan = std::exchange(fallback_, std::nullopt);
            whenReplayed_.clear();
        }
    }
}

void Session::waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    const pc::Machine& m = port.machine();
    // Whatever way this wait ends, the next one knows where it ended: a replayed one too, so that
    // the wait the replay hands over in knows it as a live one does.
    struct Ending {
        pc::Nanos& last;
        const pc::Machine& m;
        ~Ending() { last = m.now; }
    } ending{lastEnd_, m};
    if (replay_ || std::exchange(handedOver_, false)) {
        if (replay_ && replay_->wait(port, deadline, wakeOnKey)) return;
        replay_.reset();
        recorder_.endReplay();
        fallback_.reset();
        live_.resync(m);
        if (toldLoading_) live_.loading({});
        if (whenReplayed_.empty() && toldLoading_) whenReplayed_ = lang::message("nahrano");
        if (!whenReplayed_.empty())
            live_.tell(std::exchange(whenReplayed_, {}) +
                       (std::exchange(withPlace_, false) ? ": " + placeOf(m) : ""));
        toldLoading_ = false;
    }
    if (std::exchange(offerContinue_, false) && files_.saves)
        live_.tell(files_.saves->lastGameIsKept());
    // No moment of a wait of no length right after another wait's end is one a replay stops in
    // (see replayableNow): a chord there waits for the next wait.
    const bool unreplayable = deadline == m.now && lastEnd_ == m.now;
    for (;;) {
        if (!unreplayable) act(port);
        if (paced_ && pacedStep(port, deadline, wakeOnKey)) return;
        if (wakeOnKey) atKeyWait(m, deadline == pc::kForever);
        // While an animation waits for its next frame, a slice of the shadows' replays takes
        // some of the wait (the live clock gives them its idle time while the player thinks).
        if (deadline != pc::kForever && deadline - m.now >= kShortestWaitWorkedIn)
            shadowWork(m, std::chrono::nanoseconds(
                              std::min<pc::Nanos>((deadline - m.now) * 2 / 3,
                                                  std::chrono::nanoseconds(kShadowSlice).count())));
        recorder_.beforeWait(m);
        live_.waitUntil(port, deadline, wakeOnKey);
        recorder_.afterWait(m);
        if (recorder_.keys().size() > redoKeys_) redo_.clear();
        // The chord is acted on at the next wait that goes on (this one, or the game's next):
        // where the wait is over, a key that came with the chord is the game's first. A replay
        // can stop at a wait, but never at a key wait's end with a key the game has yet to read.
        // A moment no replay stops in keeps its chord for the next wait: a key poll there must
        // not wait for it, or the game would poll that moment for ever.
        if (!asked_ || unreplayable) return;
        if (wakeOnKey ? pc::inputWaiting(m) : m.now >= deadline) return;
    }
}

// A replay at its recorded pace: live time runs up to each logged key, which then arrives as it
// did. A key of the player's own ends the replay: he takes over from there. Returns whether this
// wait is over.
bool Session::pacedStep(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    const pc::Machine& m = port.machine();
    const std::vector<ScriptKey>& keys = plan_.keys;
    auto liveUntil = [&](pc::Nanos t) {
        const std::size_t logged = recorder_.keys().size();
        live_.holdKeys(true);
        recorder_.beforeWait(m);
        live_.waitUntil(port, t, false);
        recorder_.afterWait(m);
        const bool quiet = recorder_.keys().size() == logged && watchersKeys(port);
        if (quiet) act(port);
        return quiet;
    };
    while (pacedNext_ < keys.size() && keys[pacedNext_].at <= deadline) {
        const pc::Nanos at = keys[pacedNext_].at;
        while (m.now < at) {
            if (!liveUntil(at)) return takeOver(wakeOnKey, true);
        }
        recorder_.beforeWait(m);
        typeDueKeys(port, keys, pacedNext_, at, true);
        recorder_.afterWait(m);
        if (wakeOnKey) return true;
    }
    if (pacedNext_ >= keys.size()) return takeOver(false);
    // Nothing logged is due in this wait: it passes live.
    while (m.now < deadline && deadline != pc::kForever) {
        if (!liveUntil(deadline)) return takeOver(wakeOnKey, true);
    }
    return true;
}

// Space pauses the recorded game and goes on with it; F1 opens the menu; any other key is the
// player's own: typed into the game, it takes over from there.
bool Session::watchersKeys(pc::Port& port) {
    const pc::Machine& m = port.machine();
    std::vector<MenuKey> keys = live_.heldKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == MenuKey{' '}) {
            pause(port);
            continue;
        }
        if (keys[i] == MenuKey{0, menu::kScanF1}) {
            ask(Ask::Menu);
            continue;
        }
        live_.holdKeys(false);
        recorder_.beforeWait(m);
        for (; i < keys.size(); ++i) port.typeKeys(keys[i]);
        recorder_.afterWait(m);
        return false;
    }
    return true;
}

void Session::pause(pc::Port& port) {
    live_.tell(lang::message("zaznam stoji: mezernik pokracuje"));
    for (;;) {
        for (const MenuKey& k : live_.waitForHeldKeys(port)) {
            if (k == MenuKey{' '}) {
                live_.resync(port.machine());  // the pause never reaches the game
                return;
            }
        }
    }
}

std::string Session::startRefused(std::string_view why) const {
    const lang::Choosing commandLine(lang::kCommandLine);
    return "zarn2: " + whyNotLoaded(startWhere_, startEndLine_, lang::message(why));
}

void Session::loading(double done) {
    toldLoading_ = true;
    tellLoading(
        lang::message("nahravam: %s", {std::to_string(static_cast<int>(done * 100)) + " %"}));
}

void Session::tellLoading(const std::string& line) {
    try {
        live_.loading(line);
    } catch (const pc::ProgramHalt& h) {
        throw EndedWhileLoading{{h.code, false, h.report}};
    } catch (const pc::InputExhausted& e) {
        throw EndedWhileLoading{{0, true, e.reason}};
    }
}

bool Session::takeOver(bool keyCame, bool playersKey) {
    live_.holdKeys(false);
    paced_ = false;
    live_.tell(playersKey ? lang::message("tva klavesa prevzala hru: odtud hrajes sam")
                          : lang::message("zaznam skoncil: odtud hrajes sam"));
    return keyCame;
}

void Session::onKeyRead(pc::Port& port) {
    const pc::Machine& m = port.machine();
    recorder_.onKeyRead(m);
    // A replay shows nothing: the player sees where it ends, not how it got there.
    if (replay_) return;
    live_.onKeyRead(port);
    keepRecord(m);
}

ReplayPlan Session::here(const pc::Machine& m) const {
    return {recorder_.header(), recorder_.keys(), replayableNow(m), stateCheck(m)};
}

pc::Nanos Session::replayableNow(const pc::Machine& m) const {
    return lastEnd_ == m.now ? m.now + 1 : m.now;
}

void Session::act(pc::Port& port) {
    if (!asked_) return;
    perform(port, *std::exchange(asked_, std::nullopt));
}

void Session::perform(pc::Port& port, Ask a) {
    const pc::Machine& m = port.machine();
    switch (a) {
        case Ask::Menu:
            return runMenu(port, menu::Menu::Page::Main);
        case Ask::Keys:
            return runMenu(port, menu::Menu::Page::Keys);
        case Ask::Undo:
            return undo(m);
        case Ask::Redo:
            return redo(m);
        case Ask::Restart:
            return restartLevel(m);
        case Ask::Language:
            return switchLanguage(
                m, askedLanguage_.empty() ? nextLanguage() : std::exchange(askedLanguage_, {}));
        case Ask::Quit:
            throw pc::ProgramHalt{0, {}};
        case Ask::LoadLog: {
            auto [text, name] = std::exchange(askedLog_, {});
            return load(m, parseLog(text, name, true), lang::message("nahrano: %s", {name}));
        }
        case Ask::Save:
        case Ask::Load:
            break;
    }
    if (!files_.saves) return live_.tell(lang::message("ukladat se tu neda"));
    if (a == Ask::Save) return save(m);
    LoadedLog quick = files_.saves->loadQuick();
    const LogHeader& ours = recorder_.header();
    const bool another = quick.error.empty() && !sameGame(quick.plan.header, ours);
    // Each message looked up by its own call: the catalogue's extraction reads a call's first line.
    load(m, std::move(quick),
         another ? lang::message(
                       "nahrana rychla pozice jine hry (ulozil ji jiny zarn2, nebo drivejsi hra)")
                 : lang::message("nahrana rychla pozice"));
}

void Session::load(const pc::Machine& m, LoadedLog loaded, const std::string& done) {
    // Proved before the game is left, so that a load that fails leaves it as it was. Where a
    // game can be parked, the game of the proof is the one played on: one replay, not two.
    std::shared_ptr<ParkedGame> proved;
    if (loaded.error.empty()) {
        Replayed r = replayed(loaded.plan, true, true);
        loaded.error = whyNotLoaded(loaded, r.why);
        proved = std::move(r.game);
    }
    if (!loaded.error.empty()) return live_.tell(lang::message("nelze nahrat: %s", {loaded.error}));
    savedPlan_ = loaded.plan;
    std::string told =
        loaded.plan.check ? done
                          : lang::message("%s, bez overeni: nenese kontrolu sve obrazovky", {done});
    leaveFor(m, {std::move(loaded.plan), std::move(told), false, Redo::Forget, std::move(proved)});
}

void Session::leaveFor(const pc::Machine& m, Restart r) {
    if (!r.proved) {
        Replayed back = replayed(r.plan, false, true);
        if (!back.why.empty()) return live_.tell(lang::message("nelze nahrat: %s", {back.why}));
        r.proved = std::move(back.game);
    }
    fallback_ = here(m);
    if (r.redo == Redo::Keep) redo_.push_back(*fallback_);
    if (r.redo == Redo::Take) redo_.pop_back();
    throw r;
}

Session::Replayed Session::replayed(const ReplayPlan& plan, bool mustProve, bool showLoading) {
    // Where no game can be parked (no fibers here, or no room for a game's own stack: a limit
    // on the address space), the session replays it itself.
    const auto unparked = [&] {
        return Replayed{nullptr, mustProve ? verifyReplay(plan) : std::string()};
    };
    if constexpr (!Fiber::kAvailable) return unparked();
    // The shadow furthest on that can go on to the plan, else a game from power-on.
    const bool onLog = onTheLog(plan.header, plan.keys);
    auto from = shadows_.end();
    for (auto s = shadows_.begin(); s != shadows_.end(); ++s)
        if (reaches(*s, plan.header, plan.keys, plan.until, onLog) &&
            (from == shadows_.end() || s->game->machine().now > from->game->machine().now))
            from = s;
    std::shared_ptr<ParkedGame> game;
    if (from != shadows_.end()) {
        // Taken out of the shadows, so that saves with no aiming between them (while a recorded
        // game is watched) leave no empty places behind.
        game = std::move(from->game);
        shadows_.erase(from);
        game->goOnTo(plan);
    } else {
        try {
            game = ParkedGame::replaying(plan, recorder_);
        } catch (const std::bad_alloc&) {
            return unparked();
        }
    }
    Replay::Progress progress;
    if (showLoading) progress = [this](double part) { loading(part); };
    const std::string_view why = game->replayToEnd(std::move(progress));
    if (why.empty()) return {std::move(game), {}};
    if (std::exchange(toldLoading_, false)) tellLoading({});
    return {nullptr, lang::message(why)};
}

bool Session::shadowWork(const pc::Machine& m, std::chrono::nanoseconds slice) {
    if (!Fiber::kAvailable || paced_) return false;
    if (recorder_.keys().size() != shadowKeys_) {
        shadowKeys_ = recorder_.keys().size();
        aimShadows(m);
    }
    for (Shadow& s : shadows_) {
        if (!s.game || s.game->parked()) continue;
        try {
            if (s.game->replayOn(std::chrono::steady_clock::now() + slice) || !s.game->over())
                return true;
        } catch (const ReplayFailed&) {
        } catch (const std::bad_alloc&) {
        }
        // A shadow that cannot get there (or has no room to) is no use: none there until the
        // log moves on.
        s.game.reset();
        return true;
    }
    return false;
}

std::vector<Session::Aim> Session::shadowAims(const pc::Machine& m) {
    const std::vector<ScriptKey>& log = recorder_.keys();
    std::optional<Aim> save;
    if (savedPlan_ && sameGame(savedPlan_->header, recorder_.header())) {
        if (!savedOnLog_) savedOnLog_ = onTheLog(savedPlan_->header, savedPlan_->keys);
        save =
            Aim{savedPlan_->keys.size(), savedPlan_->until, *savedOnLog_ ? nullptr : &*savedPlan_};
    }
    const std::vector<std::size_t> undos = recorder_.undosKeep(m, kUndosAhead);
    std::vector<Aim> aims;
    for (std::size_t i = 0; i < std::max(kUndosAhead, kLoadsAhead); ++i) {
        if (i < undos.size()) aims.push_back({undos[i], log[undos[i]].at});
        if (save && i < kLoadsAhead) aims.push_back(*save);
    }
    return aims;
}

void Session::aimShadows(const pc::Machine& m) {
    const std::vector<ScriptKey>& log = recorder_.keys();
    std::vector<Shadow> left = std::exchange(shadows_, {});
    for (Shadow& s : left) {
        if (s.game && !s.onLog) s.onLog = onTheLog(s.game->plan().header, s.game->plan().keys);
    }
    for (const Aim& aim : shadowAims(m)) {
        auto there = [&](const ReplayPlan& at) {
            return at.keys.size() == aim.keys && at.until == aim.until;
        };
        Shadow* best = nullptr;
        for (Shadow& s : left) {
            if (aim.save
                    ? !reaches(s, aim.save->header, aim.save->keys, aim.save->until, false)
                    : !reaches(s, recorder_.header(),
                               std::span<const ScriptKey>(log).first(aim.keys), aim.until, true))
                continue;
            if (there(s.game->plan())) {
                best = &s;
                break;
            }
            if (!best || s.game->machine().now > best->game->machine().now) best = &s;
        }
        if (!best) {
            ReplayPlan plan =
                aim.save
                    ? *aim.save
                    : ReplayPlan{recorder_.header(),
                                 {log.begin(), log.begin() + static_cast<std::ptrdiff_t>(aim.keys)},
                                 aim.until,
                                 std::nullopt};
            // A shadow is only a head start: where there is no room for its stack, none.
            try {
                shadows_.push_back({ParkedGame::replaying(plan, recorder_), aim.save == nullptr});
            } catch (const std::bad_alloc&) {
            }
            continue;
        }
        Shadow s = std::exchange(*best, {});
        if (!there(s.game->plan())) {
            if (aim.save) {
                s.game->goOnTo(*aim.save);
                s.onLog.reset();
            } else {
                s.game->goOnTo(log, aim.keys, aim.until);
            }
        }
        shadows_.push_back(std::move(s));
    }
}

bool Session::reaches(const Shadow& s, const LogHeader& header, std::span<const ScriptKey> keys,
                      pc::Nanos until, bool onLog) const {
    if (!s.game || !s.game->canGoOn()) return false;
    const ReplayPlan& at = s.game->plan();
    if (keys.size() < at.keys.size() ||
        !goesOnAfter(at, keys.size() > at.keys.size() ? &keys[at.keys.size()] : nullptr, until))
        return false;
    if (onLog && s.onLog.value_or(false)) return true;
    return sameGame(at.header, header) &&
           std::equal(at.keys.begin(), at.keys.end(), keys.begin(), sameKey);
}

bool Session::onTheLog(const LogHeader& header, std::span<const ScriptKey> keys) const {
    const std::vector<ScriptKey>& log = recorder_.keys();
    return sameGame(header, recorder_.header()) && keys.size() <= log.size() &&
           std::equal(keys.begin(), keys.end(), log.begin(), sameKey);
}

std::size_t Session::gamesApart() const {
    return static_cast<std::size_t>(std::count_if(
        shadows_.begin(), shadows_.end(), [](const Shadow& s) { return s.game != nullptr; }));
}

void Session::forgetShadowsPlace() {
    shadowKeys_ = kNoKeys;
    savedOnLog_.reset();
    for (Shadow& s : shadows_) s.onLog.reset();
}

void Session::undo(const pc::Machine& m) {
    std::optional<Rewind> back = recorder_.undo(m);
    if (!back) return live_.tell(lang::message("neni co vzit zpet"));
    leaveFor(m, {{recorder_.header(), std::move(back->keys), back->until, std::nullopt},
                 lang::message("vzato zpet"),
                 true,
                 Redo::Keep});
}

void Session::redo(const pc::Machine& m) {
    if (redo_.empty()) return live_.tell(lang::message("neni co hrat znovu"));
    leaveFor(m, {redo_.back(), lang::message("znovu"), true, Redo::Take});
}

// The game so far as a save, proved to load as a save is before the front-end makes a link of it.
void Session::share(const pc::Machine& m) {
    const std::string text = recorder_.save(m, replayableNow(m));
    if (const std::string why = unprovable(text); !why.empty())
        return live_.tell(lang::message("hru nelze sdilet") + ": " + why);
    live_.share(text);
}

void Session::restartLevel(const pc::Machine& m) {
    std::optional<Rewind> start = recorder_.levelStart(levelNow());
    if (!start) return live_.tell(lang::message("zadna uroven se nehraje"));
    leaveFor(m, {{recorder_.header(), std::move(start->keys), start->until, std::nullopt},
                 lang::message("uroven zacina znovu"),
                 true});
}

menu::Offers Session::offers(const pc::Machine& m) const {
    return {files_.saves != nullptr, recorder_.undo(m).has_value(), !redo_.empty(), levelNow() != 0,
            live_.canGoFullscreen()};
}

void Session::runMenu(pc::Port& port, menu::Menu::Page first) {
    const pc::Machine& m = port.machine();
    std::vector<SavedSlot> slots = files_.saves ? files_.saves->slots() : std::vector<SavedSlot>{};
    auto shown = [&slots] {
        std::vector<menu::Slot> s;
        for (const SavedSlot& slot : slots) s.push_back(slot.shown);
        return s;
    };
    menu::Menu model(offers(m), shown(), first);
    // Closed however it ends: by a key, a load that replays, the game quitting.
    struct Closing {
        LiveClock& live;
        const pc::Machine& m;
        ~Closing() { live.showMenu(m, nullptr); }
    } closing{live_, m};
    while (model.isOpen()) {
        const menu::View v = model.view();
        live_.showMenu(m, &v);
        for (const MenuKey& key : live_.menuKeys(port)) {
            const menu::Action a = model.press(key);
            if (a.what == menu::Do::Rename || a.what == menu::Do::Delete) {
                const SavedSlot& slot = slots[a.slot];
                const std::string error = a.what == menu::Do::Rename
                                              ? files_.saves->rename(slot, a.name)
                                              : files_.saves->remove(slot);
                if (!error.empty()) live_.tell(error);
                slots = files_.saves->slots();
                model.setSlots(shown());
            } else if (a.what == menu::Do::SaveOver) {
                const std::string text = recorder_.save(m, replayableNow(m));
                std::string error = unprovable(text);
                if (error.empty())
                    error =
                        files_.saves->saveOver(slots[a.slot], text, infoOf(m, files_.saves.get()));
                live_.tell(error.empty()
                               ? lang::message("ulozeno do pozice %s", {slots[a.slot].where})
                               : error);
            } else if (a.what == menu::Do::Load) {
                load(m, files_.saves->load(slots[a.slot]),
                     lang::message("nahrano: %s", {menu::Menu::describe(slots[a.slot].shown)}));
            } else {
                carryOut(m, a);
            }
            if (!model.isOpen()) break;
        }
        if (asked_) {
            const Ask a = *std::exchange(asked_, std::nullopt);
            if (a == Ask::Menu) break;
            live_.showMenu(m, nullptr);
            return perform(port, a);
        }
    }
}

void Session::carryOut(const pc::Machine& m, const menu::Action& a) {
    switch (a.what) {
        case menu::Do::Save:
            return save(m);
        case menu::Do::Undo:
            return undo(m);
        case menu::Do::Redo:
            return redo(m);
        case menu::Do::Restart:
            return restartLevel(m);
        case menu::Do::Language:
            return switchLanguage(m, nextLanguage());
        case menu::Do::Fullscreen:
            return live_.toggleFullscreen();
        case menu::Do::Quit:
            throw pc::ProgramHalt{0, {}};
        case menu::Do::Share:
            return share(m);
        default:
            return;
    }
}

std::string Session::unprovable(const std::string& text) {
    const LoadedLog back = parseLog(text, lang::message("pozice"), true);
    if (!back.error.empty()) return back.error;
    Replayed proof = replayed(back.plan, true, false);
    if (proof.game) {
        // Parked where the save is: a load of it is there at once.
        shadows_.push_back({std::move(proof.game), std::nullopt});
        savedPlan_ = back.plan;
        forgetShadowsPlace();
    }
    return whyNotLoaded(back, proof.why);
}

// The game replayed to here in the other language: the same moments and pictures, so it comes
// back to this very screen (the check of the state proves it), in the new language's letters.
void Session::switchLanguage(const pc::Machine& m, const std::string& code) {
    if (code == recorder_.header().language || !lang::choose(code)) return;
    if (files_.keepLanguage) {
        if (const std::string error = files_.keepLanguage(code); !error.empty()) live_.tell(error);
    }
    leaveFor(m, {here(m), lang::message("Hra mluvi cesky.")});
}

void Session::save(const pc::Machine& m) {
    const std::uint64_t screen = screenCheck(m);
    if (savedScreen_ == screen) return live_.tell(lang::message("uz ulozeno: %s", {savedAs_}));
    const std::string text = recorder_.save(m, replayableNow(m));
    // Told as saved only once it is proved to load.
    if (const std::string why = unprovable(text); !why.empty())
        return live_.tell(lang::message("neulozeno: %s", {why}));
    std::string error;
    const std::string path = files_.saves->save(text, error);
    if (!error.empty()) return live_.tell(error);
    files_.saves->describe(path, infoOf(m, files_.saves.get()));
    savedScreen_ = screen;
    savedAs_ = path;
    live_.tell(lang::message("ulozeno: %s", {path}));
}

// The game waits or looks for a key: the death screen's way back is told while it is up; and a
// wait with no key queued (a state a replay stops in) is the moment a game left here comes back
// to. Only a blocking wait's: the state check is not for every step of an animation.
void Session::atKeyWait(const pc::Machine& m, bool blocks) {
    const std::string hint =
        deathNow() ? lang::message("Ctrl+U vezme osudnou volbu zpet, F1 otevre nabidku")
                   : std::string();
    if (hint != hint_) live_.hint(hint_ = hint);
    if (!blocks || pc::inputWaiting(m)) return;
    stop_ = Stop{recorder_.keys().size(), replayableNow(m), stateCheck(m)};
    stopInfo_ = infoOf(m, files_.saves.get());
}

void Session::keepAutosave() {
    if (!files_.saves || !stop_) return;
    const std::vector<ScriptKey>& keys = recorder_.keys();
    const std::string text = formatLog(
        recorder_.header(), {keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(stop_->keys)},
        stop_->at, stop_->check);
    if (const std::string error = files_.saves->autosave(text, stopInfo_); !error.empty())
        live_.tell(error);
}

void Session::keepRecord(const pc::Machine& m) {
    if (!record_) return;
    const std::string error = record_->update(recorder_.header(), recorder_.keys(), m.now);
    if (!error.empty()) {
        live_.tell(error);
        record_.reset();
    }
}

}  // namespace frontends::keylog
