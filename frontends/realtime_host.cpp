#include "frontends/realtime_host.h"

#include <algorithm>
#include <chrono>

namespace frontends {

pc::Nanos RealTimeHost::realNow() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RealTimeHost::presentIfDue(const pc::Machine& m, pc::Nanos real, pc::Nanos frame) {
    if (real < nextPresent_) return;
    present(m);
    nextPresent_ = std::max(nextPresent_ + frame, real + frame / 2);
}

void RealTimeHost::waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    pc::Nanos real = realNow();
    if (!started_) {
        started_ = true;
        offset_ = real - m.now;
        nextPresent_ = real;
    }
    // Slower than the emulated PC (a loaded machine, a sanitizer build): let emulated time slip
    // rather than rush later waits to catch up.
    if (real - toReal(m.now) > kMaxLag) offset_ = real - m.now;
    const pc::Nanos frame = m.timing().frameNanos();
    auto hasInput = [&] { return !m.keys.empty() || m.breakPending; };
    for (;;) {
        real = realNow();
        const bool idle = wakeOnKey && deadline == pc::kForever;
        presentIfDue(m, real, idle ? kIdleFrames * frame : frame);
        if (wakeOnKey && hasInput()) {
            m.now = std::max(m.now, std::min(deadline, real - offset_));
            // What the key does shows at the next wait, not a cursor blink later.
            nextPresent_ = std::min(nextPresent_, real);
            return;
        }
        const pc::Nanos due = toReal(deadline);
        if (real >= due) {
            m.now = std::max(m.now, deadline);
            return;
        }
        pumpEvents(m, std::min(due, nextPresent_) - real);
    }
}

}  // namespace frontends
