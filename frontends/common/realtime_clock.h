// The clock of the front-ends that a person plays: emulated time follows real time, and the
// machine sleeps in the front-end's event wait instead of spinning. A front-end is the clock fed
// by two parts of its own: an input source (where keys come from) and a presenter (what shows
// the screen); one object may be both, as the window is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/real_time.h"
#include "frontends/keylog/chords.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace frontends {

// Where a person's keys come from: the terminal, the window's events, the page.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Waits at most `timeout` of real time (kForever: no limit) for input and delivers what came
    // through the port (pc::typeKey, pc::typeExtendedKey, pc::pressBreak); returns early once
    // something arrived. May end the program by throwing pc::ProgramHalt (the window closed) or
    // pc::InputExhausted (a hang-up).
    virtual void pump(pc::Machine& m, pc::Nanos timeout) = 0;
    // The input ended for good (the end of a pipe): once the game wants a key and none is left,
    // the run ends with "end of input".
    virtual bool ended() const { return false; }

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

  protected:
    // Ctrl and `letter` were pressed: whether that was a chord, taken (then not a key).
    bool chord(char letter) const {
        const std::optional<keylog::Ask> a = keylog::chordOf(letter);
        if (a && asked_) asked_(*a);
        return a && asked_;
    }
    // A key was typed (its DOS bytes): the menu's while it is open; F1 opens it (a chord, for
    // which it returns true); any other key is the game's.
    bool type(pc::Machine& m, std::span<const std::uint8_t> bytes);
    // Ctrl-Break: the game's, or, while the menu is open, the menu's Esc.
    void pressBreak(pc::Machine& m);

  private:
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

    // How long a notice stays.
    static constexpr pc::Nanos kNoticeTime = 4 * pc::kSecond;
    // The player pressed the repeat key (kRepeatLetter): whether this presenter tells the whole
    // screen again (one that tells the screen in words does); if not, it is the game's key.
    virtual bool repeat(const pc::Machine& /*m*/) { return false; }
};

// Ctrl and this letter is the repeat key, where the screen is told in words.
inline constexpr char kRepeatLetter = 'R';

class RealTimeClock : public keylog::LiveHost {
  public:
    RealTimeClock(InputSource& input, Presenter& presenter, RealTime realNow = steadyNow)
        : input_(input), presenter_(presenter), realNow_(std::move(realNow)) {}

    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Machine& m) override;
    void resync(const pc::Machine&) override {
        started_ = false;
        presenter_.retell();
    }
    void tell(const std::string& line) override { presenter_.tell(line); }
    void hint(const std::string& line) override { presenter_.hint(line); }
    void showMenu(const pc::Machine& m, const menu::View* view) override;
    std::vector<keylog::MenuKey> menuKeys(pc::Machine& m) override;
    bool canGoFullscreen() const override { return presenter_.canGoFullscreen(); }
    void toggleFullscreen() override { presenter_.toggleFullscreen(); }
    // A wait returns early once `asked` says so (a chord came), with emulated time where real
    // time has brought it.
    void interruptWhen(std::function<bool()> asked) { interrupted_ = std::move(asked); }

    // While the game waits for a key, the picture changes only as the cursor and blinking
    // characters blink: wake that often (8 frames: the VGA's cursor blink).
    static constexpr int kIdleFrames = 8;
    // Further behind real time than this and the emulated clock gives up catching up.
    static constexpr pc::Nanos kMaxLag = 100 * pc::kMilli;

  private:
    pc::Nanos toReal(pc::Nanos emulated) const {
        return emulated == pc::kForever ? pc::kForever : emulated + offset_;
    }
    // Shows the screen now; the next frame falls due a `period` on (`idle`: at a key wait).
    void present(const pc::Machine& m, pc::Nanos real, pc::Nanos period, bool idle);
    void noteWriteError(pc::Machine& m) const;

    InputSource& input_;
    Presenter& presenter_;
    RealTime realNow_;
    std::function<bool()> interrupted_;
    bool started_ = false;
    pc::Nanos offset_ = 0;        // real time minus emulated time
    pc::Nanos nextPresent_ = 0;   // real time of the next frame
    bool answerPending_ = false;  // a key was read: its answer shows at the next blocking wait
    bool menuShown_ = false;
};

}  // namespace frontends
