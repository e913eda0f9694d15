// The browser's side of the emulated PC: keys from the page, frames to its canvas, plain mode's
// narration to its live text and the keys of the screen to its touch buttons, and a clock that
// stands still while the tab is hidden.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "frontends/common/narrator.h"
#include "frontends/common/realtime_clock.h"
#include "render/picture.h"

namespace frontends::web {

// Real time as the player lives it: the page's monotonic clock less the spans the tab was hidden,
// so a game left in a background tab carries on where it was.
class PageClock {
  public:
    pc::Nanos now() const;
    void setHidden(bool hidden);
    bool hidden() const { return hiddenSince_ >= 0; }

  private:
    double pageMillis() const;

    double hiddenSince_ = -1;  // ms of the page clock, negative while visible
    double hiddenTotal_ = 0;   // ms
};

// The page's input and output: both the input source and the presenter of its real-time clock
// (not a host: the real-time clock is), which runs on the PageClock.
class PageIo : public InputSource, public Presenter {
    struct Typed {
        std::vector<std::uint8_t> key;  // as ReadKey returns it
        char chord = 0;                 // or the letter of a chord
        bool retell = false;            // or the repeat key
    };

  public:
    explicit PageIo(const PageClock& clock) : clock_(clock) {}

    // Input from the page, delivered to the machine at its next wait.
    void pushKey(std::uint8_t character);
    void pushExtendedKey(std::uint8_t scanCode);  // 0, then the scan code
    void pushBreak();
    // Ctrl and `letter`, a chord of the key log's (keylog/chords.h), never a key of the game's.
    void pushChord(char letter) { push({{}, letter}); }
    // The repeat key: the whole screen told again in the live text.
    void pushRetell() { push({{}, 0, true}); }
    // Wakes the program if it sleeps, for what the session was asked (a language, a log to load):
    // a key wait sleeps until a key where the page shows the blink or nothing blinks.
    void wake();
    // The fast-forward key went down or up: the clock follows at once, even in the middle of a
    // sleep.
    void pushFastForward(bool down);

    void pump(pc::Port& port, pc::Nanos timeout) override;
    void present(const pc::Machine& m, pc::Nanos at) override;
    // At a key wait the picture changes only as the cursor and the characters blink (the page's
    // notices are its own): where nothing blinks the program sleeps until a key. While the tab is
    // hidden it looks every blink's time, so that a frame passed over meanwhile shows once the
    // tab is back.
    // The page shows a key wait's blink by itself, and the program sleeps until a key.
    pc::Nanos nextIdleChange(const pc::Machine& m, pc::Nanos at) const override {
        if (pageBlinks_) return pc::kForever;
        return clock_.hidden() ? Presenter::nextIdleChange(m, at) : render::nextBlink(m, at, true);
    }
    // The narrator speaks at every frame, key wait and key read, as in plain mode.
    void keyWanted(const pc::Machine& m, bool poll) override;
    void keyRead(const pc::Machine& m) override;
    // Shown in the page's status line, outside the picture.
    void tell(const std::string& line) override;
    // The link copied to the clipboard and shown in the status line, by the page's script.
    void share(const std::string& log) override;
    void hint(const std::string& line) override;
    void showSpeed(int rate) override;
    // The menu as HTML over the picture.
    bool drawsMenu() const override { return true; }
    void showMenu(const menu::View* view) override;
    // After a load, an undo or the menu: the live text and the touch panel told anew.
    void retell() override;
    bool canGoFullscreen() const override { return true; }
    void toggleFullscreen() override;

    // How many times the picture changed: the rate at which the page really animates.
    int changedFrames() const { return changedFrames_; }

  private:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w == 0; }
    };

    bool deliver(pc::Port& port);
    // Sends the page what changed of the picture since it was last drawn.
    void draw(const pc::Machine& m, pc::Nanos at, render::PictureInputs inputs);
    // At a key wait, hands the blink of the screen to the page.
    void handBlinkToPage(const pc::Machine& m, pc::Nanos at);
    // Tells the page what plain mode would say now, and what the coming key wait takes.
    void narrate(const pc::Machine& m, Moment moment);
    void showOffer(const pc::Machine& m);
    // Whether `screen` (its rows' text) with `offer` is a scene (Esc quits), not a menu (Esc
    // goes back).
    bool isScene(const std::string& screen, const Offer& offer);

    // Into the inbox, waking the program if it sleeps.
    void push(Typed t);

    const PageClock& clock_;
    std::deque<Typed> inbox_;
    bool breakTyped_ = false;
    Narrator narrator_;
    Offer::Kind lastOfferKind_ = Offer::Kind::Nothing;
    std::set<std::string> scenes_, menus_;  // the headings of screens of keys, by what they are
    bool keyTaken_ = true;                  // the next lines told start the page's live text anew
    render::Picture shown_;
    render::PictureInputs shownInputs_;
    render::Picture drawn_;           // what the page holds
    std::vector<std::uint8_t> rgba_;  // the same, as the page's pixels
    int width_ = 0;
    int height_ = 0;
    int changedFrames_ = 0;
    bool idleWait_ = false;    // the game waits for a key and nothing else
    bool pageBlinks_ = false;  // the page shows the blink of blinkBox_
    int rate_ = 1;             // how many times faster than real time the game goes
    Box blinkBox_;
    Box staleBox_;  // where the page may hold another phase of its blink than drawn_
    std::string shownMenu_;
};

}  // namespace frontends::web
