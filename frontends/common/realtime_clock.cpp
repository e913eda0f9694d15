#include "frontends/common/realtime_clock.h"

#include <algorithm>
#include <chrono>

#include "pc/port.h"
#include "pc/program.h"

namespace frontends {

pc::Nanos steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RealTimeClock::presentIfDue(const pc::Machine& m, pc::Nanos real, pc::Nanos frame) {
    if (real < nextPresent_) return;
    presenter_.present(m, real - offset_);
    nextPresent_ = std::max(nextPresent_ + frame, real + frame / 2);
}

void RealTimeClock::noteWriteError(pc::Machine& m) const {
    if (const int err = presenter_.writeError(); err != 0) pc::failDevice(m, err);
}

void RealTimeClock::onKeyRead(pc::Machine& m) {
    presenter_.keyRead(m);
    noteWriteError(m);
}

void RealTimeClock::waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    if (wakeOnKey && !pc::inputWaiting(m)) presenter_.keyWanted(m, deadline != pc::kForever);
    pc::Nanos real = realNow_();
    if (!started_) {
        started_ = true;
        offset_ = real - m.now;
        nextPresent_ = real;
    }
    // Slower than the emulated PC (a loaded machine, a sanitizer build): let emulated time slip
    // rather than rush later waits to catch up.
    if (real - toReal(m.now) > kMaxLag) offset_ = real - m.now;
    const pc::Nanos frame = m.timing().frameNanos();
    for (;;) {
        real = realNow_();
        const bool idle = wakeOnKey && deadline == pc::kForever;
        presentIfDue(m, real, idle ? kIdleFrames * frame : frame);
        if (wakeOnKey && pc::inputWaiting(m)) {
            pc::runTo(m, std::min(deadline, real - offset_));
            // What the key does shows at the next wait, not a cursor blink later.
            nextPresent_ = std::min(nextPresent_, real);
            break;
        }
        const pc::Nanos due = toReal(deadline);
        if (real >= due) {
            pc::runTo(m, deadline);
            break;
        }
        // Keys typed before the end still count; the end comes when the game wants more.
        if (wakeOnKey && input_.ended()) throw pc::InputExhausted{"end of input"};
        input_.pump(m, std::min(due, nextPresent_) - real);
        noteWriteError(m);
        if (interrupted_ && interrupted_()) {
            pc::runTo(m, std::min(deadline, realNow_() - offset_));
            break;
        }
    }
    noteWriteError(m);
}

}  // namespace frontends
