// The front-end contract: everything a front-end implements and everything it may call.
//
// A front-end shows the emulated PC to someone and types their keys into it. The game owns the
// loop: it runs on the machine until it ends, and the machine has one blocking point, the host's
// waitUntil (pc/host.h), where time passes, input is delivered and frames fall due. A front-end
// is one of two kinds:
//
//   - A person's front-end (the window, the terminal, plain mode, the page) implements an
//     InputSource and a Presenter below; the real-time clock (realtime_clock.h) is its host, and
//     LiveGame (live_game.h) puts the key log's saves, loads and undos around it.
//   - A scripted one (the headless player) implements pc::Host itself, on a clock that jumps.
//
// Either way it gives the game runner (run_game.h) a Stage, and its folder's open function, a row
// of the front-end table (frontends/front_ends.cpp), makes the Stage from the options. The null
// front-end (frontends/null/) is the smallest whole example.
//
// What a front-end may call:
//   - pc::Port (pc/port.h), the only writes into the machine: typeKey / typeExtendedKey /
//     typeKeys queue keys behind those the game has not read (false: the 15-key buffer was full
//     and the key is lost, as on the PC); pressBreak makes the game's next key read or poll end
//     the program (status 255); failDevice makes its next output check fail. None blocks.
//   - What reads the machine, never writing: render::render (render/picture.h), the picture;
//     screenRows (screen_text.h), the screen as text; screenKeys (narrator.h), its keys.
// Nothing else of pc::Machine is a front-end's to change.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/exit_status.h"
#include "frontends/keylog/chords.h"
#include "frontends/keylog/session.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace frontends {

struct GameEnd;

// Where a person's keys come from: the terminal, the window's events, the page.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Waits at most `timeout` of real time (kForever: no limit) for input and delivers what came
    // through the port (type below, or port.typeKey...; pressBreak); returns early once
    // something arrived. May end the program by throwing pc::ProgramHalt (the window closed) or
    // pc::InputExhausted (a hang-up).
    virtual void pump(pc::Port& port, pc::Nanos timeout) = 0;
    // The input ended for good (the end of a pipe): once the game wants a key and none is left,
    // the run ends with "end of input".
    virtual bool ended() const { return false; }
    // A long replay runs (a load), with no game to type into and no pump for a while: looks,
    // without waiting, at what would end the game at its next key wait (a signal, the window
    // closed, Ctrl-Break outside the menu) and ends it so now, throwing as pump does
    // (pc::InputExhausted, pc::ProgramHalt; Ctrl-Break as the game's own end, kCtrlBreak); the
    // end of the input shows in ended(). Keys typed meanwhile are the next pump's, where the
    // source keeps them until then.
    virtual void lookForEnd() {}

    // Where the chords of saving, loading and undoing go (keylog/chords.h), and F1, the menu.
    // A source around another passes them on to it.
    virtual void onChord(std::function<void(keylog::Ask)> asked) { asked_ = std::move(asked); }
    // While the menu is open every key is the menu's, kept here and never typed into the game.
    // A source around another passes it on to it.
    virtual void routeToMenu(bool open) {
        menuOpen_ = open;
        menuKeys_.clear();
    }
    virtual std::vector<keylog::MenuKey> takeMenuKeys() { return std::exchange(menuKeys_, {}); }

    // The fast-forward key (Tab; a long press on the page's picture), which the game never
    // reads: until when, in real time, it is held. kForever while it is down in a source that
    // sees it let go; a source that sees no key-up (the terminal) holds it a while after each
    // press (kHoldAfterPress) and after each repeat (kHoldAfterRepeat); in the past once it is
    // let go. A source around another passes it on.
    virtual pc::Nanos fastForwardUntil() const { return fastForwardUntil_; }
    bool fastForwarding(pc::Nanos realNow) const { return realNow < fastForwardUntil(); }
    // The key auto-repeat of a terminal starts up to about half a second after the press (660
    // ms at most, X's default) and then repeats 10 to 30 times a second.
    static constexpr pc::Nanos kHoldAfterPress = 700 * pc::kMilli;
    static constexpr pc::Nanos kHoldAfterRepeat = 150 * pc::kMilli;

  protected:
    // Ctrl and `letter` were pressed: whether that was a chord, taken (then not a key).
    bool chord(char letter) const {
        const std::optional<keylog::Ask> a = keylog::chordOf(letter);
        if (a && asked_) asked_(*a);
        return a && asked_;
    }
    // A key was typed (its DOS bytes): the menu's while it is open; F1 opens it (a chord, for
    // which it returns true); any other key is the game's.
    bool type(pc::Port& port, std::span<const std::uint8_t> bytes);
    // Ctrl-Break: the game's, or, while the menu is open, the menu's Esc.
    void pressBreak(pc::Port& port);
    // While the menu is open, Ctrl-Break is one of its keys, not the game's end.
    bool menuOpen() const { return menuOpen_; }
    // The fast-forward key went down (true) or up, in a source that sees both.
    void holdFastForward(bool down) { fastForwardUntil_ = down ? pc::kForever : kLetGo; }
    // The fast-forward key came at real time `now`, in a source that sees no key-up: held while
    // its auto-repeat keeps coming.
    void fastForwardPressed(pc::Nanos now) {
        const bool repeating = now < fastForwardUntil_;
        fastForwardUntil_ = now + (repeating ? kHoldAfterRepeat : kHoldAfterPress);
    }

  private:
    static constexpr pc::Nanos kLetGo = std::numeric_limits<pc::Nanos>::min();
    pc::Nanos fastForwardUntil_ = kLetGo;
    std::function<void(keylog::Ask)> asked_;
    bool menuOpen_ = false;
    std::vector<keylog::MenuKey> menuKeys_;
};

// What shows the machine to a person: a window, a terminal, a stream of lines, a canvas.
class Presenter {
  public:
    virtual ~Presenter() = default;
    // Shows the screen as it is at emulated time `at` (which sets the cursor's and the blinking
    // characters' phase); may skip a picture that did not change.
    virtual void present(const pc::Machine& m, pc::Nanos at) = 0;
    // The game waits for a key and none is waiting; `poll`: it only looks whether one is there.
    virtual void keyWanted(const pc::Machine& /*m*/, bool /*poll*/) {}
    // The game takes a key (the screen is what the player saw as he typed it).
    virtual void keyRead(const pc::Machine& /*m*/) {}
    // The errno of a write to the presenter's device that failed, 0 while none did: the game's
    // next write fails with it, as it would on a real device.
    virtual int writeError() const { return 0; }
    // The screen was disturbed (resized, or given back after a suspend): draw it all anew.
    virtual void invalidate() {}
    // A line for the player about a save, a load or an undo, where he looks but outside the
    // game's own screen, for a few seconds (kNoticeTime).
    virtual void tell(const std::string& /*line*/) {}
    // A line kept in the same place until replaced (empty: none), under the notices.
    virtual void hint(const std::string& /*line*/) {}
    // The menu to draw over the game's screen at the next present (nullptr: none), where the
    // presenter draws it; one that does not closes it at once.
    virtual bool drawsMenu() const { return false; }
    virtual void showMenu(const menu::View* /*view*/) {}
    // The screen came back after a load, an undo or the menu: a front-end that tells the screen
    // in words tells it all again.
    virtual void retell() {}
    virtual bool canGoFullscreen() const { return false; }
    virtual void toggleFullscreen() {}
    // The menu's Share: `log`, the game so far as a save, to give the player as the page's link
    // (keylog/log_link.h), copied where the front-end can and shown.
    virtual void share(const std::string& /*log*/) {}
    // Emulated time runs `rate` times faster than real time from now on (1: at its pace again):
    // shown outside the game's picture, where the notices go, as long as it lasts (speedLine).
    virtual void showSpeed(int /*rate*/) {}

    // How long a notice stays.
    static constexpr pc::Nanos kNoticeTime = 4 * pc::kSecond;
    // The player pressed the repeat key (kRepeatLetter): whether this presenter tells the whole
    // screen again (one that tells the screen in words does); if not, it is the game's key.
    virtual bool repeat(const pc::Machine& /*m*/) { return false; }
    // As keylog::LiveClock::loading: said at once, with no frame to show it in (by default as a
    // notice, seen at the next frame).
    virtual void loading(const std::string& line) {
        if (!line.empty()) tell(line);
    }

    // While the game waits for a key: the first emulated moment after `at` at which what this
    // presenter shows changes by time alone (render::nextBlink for a picture, a notice going),
    // kForever when nothing does, so that the front-end sleeps until a key comes. By default
    // every kIdleFrames frames, for a presenter that looks at the screen as time goes by.
    virtual pc::Nanos nextIdleChange(const pc::Machine& m, pc::Nanos at) const;

    // The VGA's cursor blink: 8 frames.
    static constexpr int kIdleFrames = 8;
};

// What says that emulated time runs `rate` times real time ("fast-forward 8x"); at rate 1, that
// it runs at its pace again.
std::string speedLine(int rate);

// Ctrl and this letter is the repeat key, where the screen is told in words (in the one table of
// chords).
using keylog::kRepeatLetter;

// What a front-end brings to a game.
class Stage {
  public:
    virtual ~Stage() = default;
    // The host the machine runs on while the game plays.
    virtual pc::Host& host() = 0;
    // What the PC is switched on with, Randomize taking `given` (--seed) if there is one: the time
    // of day where a person plays (the default), a fixed moment or a log's header where a script
    // does.
    virtual pc::PowerOn powerOn(std::optional<std::uint32_t> given) const;
    // The game ended as `end` says (an input that ended: kInputEnded): the front-end's last words
    // before the end is reported (the transcript's last block, the terminal put back as it was
    // found), and where the front-end has its own say, its end (its own status for an input that
    // ended, a keys stream that broke under the game, a signal to raise after the report).
    virtual void finish(pc::Port& /*port*/, GameEnd& /*end*/) {}
    // The session of a game a person plays (saves, loads, undos), which runs it; none: the host
    // runs it alone.
    virtual keylog::Session* session() { return nullptr; }
};

// A front-end made ready to play, or why it cannot be.
struct Opened {
    std::unique_ptr<Stage> stage;  // null: it cannot start
    std::string why;               // why not, as one line without the "zarn2: " prefix
    int status = kCannotStart;     // the exit status then: kBadCommandLine for bad options

    static Opened cannot(std::string why, int status = kCannotStart) {
        return {nullptr, std::move(why), status};
    }
};

}  // namespace frontends
