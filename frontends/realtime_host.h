// The clock of the front-ends that a person plays: emulated time follows real time, and the
// machine sleeps in the front-end's event wait instead of spinning.
#pragma once

#include "pc/clock.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace frontends {

class RealTimeHost : public pc::Host {
  public:
    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override;

  protected:
    // Waits at most `timeout` of real time for input and delivers what came into m.keys or
    // m.breakPending. Returns early when something arrived.
    virtual void pumpEvents(pc::Machine& m, pc::Nanos timeout) = 0;
    // Shows the machine's screen as it is now (a front-end may skip an unchanged picture).
    virtual void present(const pc::Machine& m) = 0;
    // Real time, monotonic. A test may stand in a clock of its own.
    virtual pc::Nanos realNow() const;
    // The emulated time that real time has reached: m.now stands still while the machine waits,
    // but the cursor and blinking characters go on blinking.
    pc::Nanos emulatedNow() const { return realNow() - offset_; }

    // While the game waits for a key, the picture changes only as the cursor and blinking
    // characters blink: wake that often (8 frames: the VGA's cursor blink).
    static constexpr int kIdleFrames = 8;
    // Further behind real time than this and the emulated clock gives up catching up.
    static constexpr pc::Nanos kMaxLag = 100 * pc::kMilli;

  private:
    pc::Nanos toReal(pc::Nanos emulated) const {
        return emulated == pc::kForever ? pc::kForever : emulated + offset_;
    }
    void presentIfDue(const pc::Machine& m, pc::Nanos real, pc::Nanos frame);

    bool started_ = false;
    pc::Nanos offset_ = 0;       // real time minus emulated time
    pc::Nanos nextPresent_ = 0;  // real time of the next frame
};

}  // namespace frontends
