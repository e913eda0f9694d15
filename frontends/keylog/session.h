// A person's game with a memory. Every key is logged with its emulated moment as it comes, so that
// saving writes the log, loading replays a log on the jumping clock and goes on live from where
// it ends, and undo replays the log without its last choice. The game notices none of it: it
// sees the keys it saw, at the moments it saw them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/menu.h"
#include "frontends/keylog/parked_game.h"
#include "frontends/keylog/record_file.h"
#include "frontends/keylog/recorder.h"
#include "frontends/keylog/replay.h"
#include "frontends/keylog/save_store.h"
#include "pc/host.h"
#include "pc/program.h"

namespace frontends::keylog {

// What the player asks of the log, by a chord the game never reads, or by F1 (the menu).
enum class Ask { Save, Load, Undo, Redo, Restart, Language, Keys, Quit, Menu, LoadLog };

// A menu key: the DOS bytes of a key (a character, or 0 and a scan code).
using MenuKey = std::vector<std::uint8_t>;

// The real-time front-end under a session.
class LiveClock : public pc::Host {
  public:
    // What the session does while the game waits for a key with none come: a slice of work
    // that returns whether more is left. A front-end calls idleWork between its looks for keys
    // at such a wait, until there is none left.
    using IdleWork = std::function<bool(const pc::Machine&)>;
    void workWhileIdle(IdleWork work) { idleWork_ = std::move(work); }

    // As pc::Host, and besides: returns early, with the emulated moment reached (never past the
    // deadline), as soon as the session has been asked something (Session::asked).
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override = 0;
    // Emulated time has jumped (a replay ran on the jumping clock): m.now is the present now,
    // and the screen is new.
    virtual void resync(const pc::Machine& m) = 0;
    // A line for the player about a save, a load or an undo, where he looks, outside the game's
    // own screen.
    virtual void tell(const std::string& line) = 0;
    // A line kept in view outside the game's screen until it is replaced (the death screen's way
    // back); empty: none.
    virtual void hint(const std::string& /*line*/) {}
    // A long replay runs, and nothing of the game can be shown until it ends: `line` says how
    // far it has come, at once, where the player looks (empty: the replay is over). What would
    // end the game at a key wait meanwhile (a signal, the input's end) ends it from here, as
    // there (throws pc::InputExhausted or pc::ProgramHalt): a replay may go on for hours.
    virtual void loading(const std::string& line) {
        if (!line.empty()) tell(line);
    }

    // The menu drawn over the game's screen (`view`), or closed (nullptr). While it is open the
    // player's keys are the menu's, never the game's, and emulated time stands still: closing it
    // takes real time up again from the moment it opened.
    virtual void showMenu(const pc::Machine& /*m*/, const menu::View* /*view*/) {}
    // Waits a while of real time for the open menu's keys and returns those that came; returns
    // early, with none, once the session has been asked something. A host that cannot show the
    // menu closes it at once.
    virtual std::vector<MenuKey> menuKeys(pc::Port& /*port*/) { return {{menu::kEsc}}; }
    // While a recorded game is watched, the player's keys are kept for the session (Space
    // pauses it, another key takes over), never typed into the game by the front-end.
    virtual void holdKeys(bool /*held*/) {}
    virtual std::vector<MenuKey> heldKeys() { return {}; }
    // Waits a while of real time, emulated time standing still, for held keys.
    virtual std::vector<MenuKey> waitForHeldKeys(pc::Port& /*port*/) { return {}; }
    // The menu's Share: `log`, the game so far as a save, given to the player as the page's link.
    virtual void share(const std::string& /*log*/) {}
    // Whether the front-end can show the game on the whole screen, and doing it.
    virtual bool canGoFullscreen() const { return false; }
    virtual void toggleFullscreen() {}

  protected:
    bool idleWork(const pc::Machine& m) const { return idleWork_ && idleWork_(m); }

  private:
    IdleWork idleWork_;
};

struct SessionFiles {
    std::shared_ptr<SaveStore> saves;   // none: saving and loading are not offered
    std::optional<std::string> record;  // --record FILE: the whole game's log, kept up to date
    // Keeps the player's choice of language for the games to come (an error line, empty when
    // kept); none: the front-end keeps it itself.
    std::function<std::string(std::string_view)> keepLanguage;
};

class Session : public pc::Host {
  public:
    Session(LiveClock& live, SessionFiles files);

    // The front-end saw the chord for `a`; the session acts at the next moment that is safe.
    void ask(Ask a) { asked_ = a; }
    // The game started afresh with the last game kept as an autosave: the player is told once
    // that F1 or --continue brings it back.
    void offerContinue() { offerContinue_ = true; }
    SaveStore* saves() const { return files_.saves.get(); }
    bool asked() const { return asked_.has_value(); }
    // The player gave a log to load (a file picked or dropped on the page), named `name`.
    void loadLog(std::string text, std::string name) {
        askedLog_ = {std::move(text), std::move(name)};
        asked_ = Ask::LoadLog;
    }
    // The game goes on in the language `code` (one of lang::codes()) on the screen it is at: the
    // log so far is replayed in it, and it is kept as the player's choice for the games to come.
    // Acted on at the next safe moment, as a chord is; what the player's menu calls.
    void switchLanguage(std::string code) {
        askedLanguage_ = std::move(code);
        asked_ = Ask::Language;
    }

    // The game starts from a log: replayed on the jumping clock (--resume), or at the pace it was
    // recorded (--replay) until the log ends or the player types a key of his own. A log that
    // does not replay to where it promises ends the run with status 2 and a line naming `where`
    // (and `endLine`, the line of its {end}, where it has one), as the command line refuses it.
    // `game`, where given, is the log's game replayed already (or on its way there, which run
    // replays on first, saying that it is loading), played on if it can be.
    void startFrom(ReplayPlan plan, bool paced, std::string where = "the log",
                   std::shared_ptr<ParkedGame> game = nullptr, std::size_t endLine = 0);

    // Runs the game until it ends, on a fresh `machine`, switched on with `live` unless it starts
    // from a log. Loads and undos start it again, on another fresh machine, from a replay.
    pc::Outcome run(std::unique_ptr<pc::Machine>& machine, const pc::PowerOn& live);

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Port& port) override;

    // Keeps the game as the autosave, at the last key wait that a replay stops in: done as the
    // game ends, and by a front-end whose game is left without ending (the page's tab hidden or
    // closed). Safe between the game's waits and while it waits.
    void keepAutosave();

    // How many undos ahead, and how many loads of the last save, the session keeps a game
    // replayed apart for (its shadows, each a machine and a stack of its own).
    static constexpr std::size_t kUndosAhead = 3;
    static constexpr std::size_t kLoadsAhead = 2;
    // The games it keeps so now: one for each aim at most, and the proof of a save beside them
    // where none of them could go on to the save, until they are next aimed.
    std::size_t gamesApart() const;

  private:
    // What a restart does to the games kept for redo: an undo keeps the game it leaves, a redo
    // takes the last one kept; any other restart forgets them.
    enum class Redo { Forget, Keep, Take };
    struct Restart {
        ReplayPlan plan;
        std::string done;        // what to tell once it has replayed
        bool withPlace = false;  // ...followed by the place it came back to
        Redo redo = Redo::Forget;
        std::shared_ptr<ParkedGame> proved = nullptr;  // the plan's game, replayed already
    };
    // The front-end ended the game while a replay told how far it had come: thrown past the
    // game replaying, which may run on a stack of its own, and the game it was loaded from, up
    // to run, which ends with `outcome`.
    struct EndedWhileLoading {
        pc::Outcome outcome;
    };
    // The game of a plan replayed before the game is left (see replayed); `why` it does not come
    // back to where the plan ends, empty when it does.
    struct Replayed {
        std::shared_ptr<ParkedGame> game;
        std::string why;
    };
    // A game replayed apart, for an undo or a load to go on from (see shadows_).
    struct Shadow {
        std::shared_ptr<ParkedGame> game;  // none: it could not get there
        std::optional<bool> onLog;         // its keys are the first of the log's (unknown: none)
    };
    // The last moment the game waited for a key with none queued: where a game left comes back.
    struct Stop {
        std::size_t keys = 0;
        pc::Nanos at = 0;
        std::uint64_t check = 0;
    };

    void act(pc::Port& port);
    void perform(pc::Port& port, Ask a);
    void runMenu(pc::Port& port, menu::Menu::Page first);
    void carryOut(const pc::Machine& m, const menu::Action& a);
    menu::Offers offers(const pc::Machine& m) const;
    // Why `text`, a save, would not load; empty when it is proved to: read back and replayed to
    // where it ends (where fibers are, the game so replayed is kept as the shadow).
    std::string unprovable(const std::string& text);
    // Leaves the game for `r`'s, replayed first unless it is r.proved already: a replay that
    // fails leaves the game as it was and says why.
    void leaveFor(const pc::Machine& m, Restart r);
    // The game of `plan`, replayed on from the shadow where it can be, else from power-on. Where
    // no game can be parked, a plan that `mustProve` (a save's, a load's) is replayed apart to
    // prove it, and replayed again once the game is left; any other is left to that replay.
    Replayed replayed(const ReplayPlan& plan, bool mustProve, bool showLoading);
    // A slice of the replay of the first shadow (in the order of shadowAims) that is not there
    // yet; whether more is left to do.
    bool shadowWork(const pc::Machine& m, std::chrono::nanoseconds slice);
    // A moment a shadow is aimed at: the log's first `keys` keys, up to `until`; or `save`,
    // the last save, where it is not on the log.
    struct Aim {
        std::size_t keys = 0;
        pc::Nanos until = 0;
        const ReplayPlan* save = nullptr;
    };
    // Where the shadows go, in the order they are wanted: the next undo's moment, the last save
    // of this game made or loaded here, the undo after the next, the save again (a load right
    // after a load), and so on, kUndosAhead undos and kLoadsAhead loads in all.
    std::vector<Aim> shadowAims(const pc::Machine& m);
    // Whether shadow `s` can go on to the game of `header` whose keys are `keys` and that ends at
    // `until` (see goesOn); where the keys are the log's first (`onLog`) and so are the shadow's,
    // only the ends are compared.
    bool reaches(const Shadow& s, const LogHeader& header, std::span<const ScriptKey> keys,
                 pc::Nanos until, bool onLog) const;
    // Whether the game of `header` whose keys are `keys` is this game so far: its keys the log's
    // first.
    bool onTheLog(const LogHeader& header, std::span<const ScriptKey> keys) const;
    // The log was replaced (a restart) or the save changed: which shadows are on it is asked
    // again, and they are aimed again.
    void forgetShadowsPlace();
    // The aims moved with the log: each shadow goes on to one where it can (the one there
    // already, else the one furthest on that can go on to it), else a new one replays from
    // power-on; a shadow left over is given up.
    void aimShadows(const pc::Machine& m);
    void save(const pc::Machine& m);
    void load(const pc::Machine& m, LoadedLog loaded, const std::string& done);
    void undo(const pc::Machine& m);
    void redo(const pc::Machine& m);
    void restartLevel(const pc::Machine& m);
    void share(const pc::Machine& m);
    void atKeyWait(const pc::Machine& m, bool blocks);
    void switchLanguage(const pc::Machine& m, const std::string& code);
    ReplayPlan here(const pc::Machine& m) const;
    // The moment a log of the game as it is now ends at: a replay stops at the first wait that
    // reaches its end, so where the wait before this one ended right now (the game then worked
    // in no emulated time), a nanosecond on, past that wait to this one. Where it ended, not where
    // it was to end: a key typed the moment a wait for it began is typed by a replay in a wait of
    // no length before it, if there is one, and then a replay must pass that one too.
    pc::Nanos replayableNow(const pc::Machine& m) const;
    bool pacedStep(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey);
    // A watched replay ends: its log ran out (or a load or an undo came), or `playersKey` took
    // the game over; play goes on live, and the player is told which. Returns `keyCame`.
    bool takeOver(bool keyCame, bool playersKey = false);
    // The player's keys while a recorded game is watched: false once one of them took over.
    bool watchersKeys(pc::Port& port);
    void pause(pc::Port& port);
    void loading(double done);
    // live_.loading(line), where what ends the game comes as EndedWhileLoading.
    void tellLoading(const std::string& line);
    // The line ending the run when the log it started from does not replay (written to stderr
    // when the game has ended, in the command line's language, as its other errors).
    std::string startRefused(std::string_view why) const;
    void keepRecord(const pc::Machine& m);

    LiveClock& live_;
    SessionFiles files_;
    Recorder recorder_;
    std::optional<RecordFile> record_;  // --record
    std::optional<Ask> asked_;
    std::string askedLanguage_;
    std::pair<std::string, std::string> askedLog_;  // its text and its name
    std::optional<ReplayPlan> start_;
    std::shared_ptr<ParkedGame> startGame_;
    bool startPaced_ = false;
    std::string startWhere_;
    std::size_t startEndLine_ = 0;
    // The replay under way, and what it replays.
    ReplayPlan plan_;
    std::optional<Replay> replay_;
    bool handedOver_ = false;  // the game is a proof's, whose replay has just ended
    pc::Nanos lastEnd_ = -1;   // where the game's last wait ended (none yet: -1)
    // The shadows: this game replayed apart, each parked at (or on its way to) one of the aims
    // chosen when the log had shadowKeys_ keys, in their order; and the last save of a game made
    // or loaded here. Each is a machine, a stack and a copy of the log.
    std::vector<Shadow> shadows_;
    static constexpr std::size_t kNoKeys = static_cast<std::size_t>(-1);
    std::size_t shadowKeys_ = kNoKeys;
    std::optional<ReplayPlan> savedPlan_;
    std::optional<bool> savedOnLog_;  // its keys are the first of the log's (unknown: none)
    // How long a slice of the shadows' replays may take (real time). An animation's wait shorter
    // than kShortestWaitWorkedIn is left whole to the game; a longer one gives two thirds of
    // itself, a slice at most.
    static constexpr std::chrono::milliseconds kShadowSlice{8};
    static constexpr pc::Nanos kShortestWaitWorkedIn = 3 * pc::kMilli;
    std::string whenReplayed_;
    bool toldLoading_ = false;            // the replay under way has said that it is loading
    std::optional<ReplayPlan> fallback_;  // the game as it was before a load that may fail
    // The screen of the last save and where it went: a Ctrl+S held or pasted on the same screen
    // makes no second one.
    std::optional<std::uint64_t> savedScreen_;
    std::string savedAs_;
    bool paced_ = false;
    std::size_t pacedNext_ = 0;
    bool withPlace_ = false;
    // Redo: the games as they were before each undo, the latest last, while no key is played.
    std::vector<ReplayPlan> redo_;
    std::size_t redoKeys_ = 0;  // the keys of the game an undo or a redo came back to
    std::optional<Stop> stop_;
    SlotInfo stopInfo_;
    std::string hint_;
    bool offerContinue_ = false;
};

}  // namespace frontends::keylog
