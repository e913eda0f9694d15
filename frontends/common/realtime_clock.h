// The clock of the front-ends that a person plays: emulated time follows real time, and the
// machine sleeps in the front-end's event wait instead of spinning. A front-end is the clock fed
// by two parts of its own (front_end.h): an input source (where keys come from) and a presenter
// (what shows the screen); one object may be both, as the window is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/front_end.h"
#include "frontends/common/real_time.h"
#include "frontends/keylog/chords.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace frontends {

class RealTimeClock : public keylog::LiveClock {
  public:
    RealTimeClock(InputSource& input, Presenter& presenter, RealTime realNow = steadyNow)
        : input_(input), presenter_(presenter), realNow_(std::move(realNow)) {}

    // How many times faster than real time emulated time runs while the player holds the
    // fast-forward key, and all through a recorded game that is watched (--replay).
    void setSpeeds(int fastForward, int watched) {
        fastForward_ = fastForward;
        watched_ = watched;
    }

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Port& port) override;
    void resync(const pc::Machine&) override {
        started_ = false;
        presenter_.retell();
    }
    // A line told at a key wait where nothing blinks must still be shown: a frame falls due now.
    void tell(const std::string& line) override {
        presenter_.tell(line);
        nextPresent_ = realNow_();
    }
    void hint(const std::string& line) override {
        presenter_.hint(line);
        nextPresent_ = realNow_();
    }
    // Told as a long replay goes on, and as it ends: what would end the game meanwhile ends it.
    void loading(const std::string& line) override;
    void showMenu(const pc::Machine& m, const menu::View* view) override;
    std::vector<keylog::MenuKey> menuKeys(pc::Port& port) override;
    // The keys are held exactly while a recorded game is watched: its own speed applies then.
    void holdKeys(bool held) override {
        watching_ = held;
        input_.routeToMenu(held);
    }
    std::vector<keylog::MenuKey> heldKeys() override { return input_.takeMenuKeys(); }
    std::vector<keylog::MenuKey> waitForHeldKeys(pc::Port& port) override;
    void share(const std::string& log) override { presenter_.share(log); }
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
    // The fast-forward key's speed unless an option says otherwise, and the most it may be.
    static constexpr int kFastForward = 8, kMostSpeed = 64;

  private:
    // Emulated time runs `rate_` times real time from the anchor on: the real moment `anchorReal_`
    // is the emulated moment `anchorEmulated_`. Rounded up, so that once real time has reached
    // toReal(t), emulatedAt has reached t.
    pc::Nanos toReal(pc::Nanos emulated) const {
        return emulated == pc::kForever
                   ? pc::kForever
                   : anchorReal_ + (emulated - anchorEmulated_ + rate_ - 1) / rate_;
    }
    pc::Nanos emulatedAt(pc::Nanos real) const {
        return anchorEmulated_ + (real - anchorReal_) * rate_;
    }
    void anchor(pc::Nanos real, pc::Nanos emulated) {
        anchorReal_ = real;
        anchorEmulated_ = emulated;
    }
    // The rate now: the fast-forward key held, a watched replay's, else real time's; a change
    // re-anchors where the clock stands, so emulated time never jumps, and is shown.
    void followSpeed(pc::Nanos real);
    // Shows the screen now; the next frame falls due a `period` on (`idle`: at a key wait).
    void present(const pc::Machine& m, pc::Nanos real, pc::Nanos period, bool idle);
    void noteWriteError(pc::Port& port) const;

    InputSource& input_;
    Presenter& presenter_;
    RealTime realNow_;
    std::function<bool()> interrupted_;
    bool started_ = false;
    pc::Nanos anchorReal_ = 0;
    pc::Nanos anchorEmulated_ = 0;
    int rate_ = 1;
    int fastForward_ = kFastForward;
    int watched_ = 1;
    bool watching_ = false;
    pc::Nanos nextPresent_ = 0;   // real time of the next frame
    bool answerPending_ = false;  // a key was read: its answer shows at the next blocking wait
    bool menuShown_ = false;
};

}  // namespace frontends
