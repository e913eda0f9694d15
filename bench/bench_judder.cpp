// How evenly the steps of a 70 Hz palette rotation (the title screen's) reach a 60 Hz screen. The
// real-time clock runs the game's rotation on a simulated clock; a simulated 60 Hz monitor shows,
// at each of its refreshes, the last picture it was handed: presented without vsync (the screen
// or its compositor takes the newest picture at each refresh), or with vsync (each present waits
// for the next refresh, as a double-buffered swap does). Even steps: every refresh moves the
// rotation on by one, or by two where 70 steps must fit 60 refreshes, never by none.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "frontends/common/realtime_clock.h"
#include "mcga/mcga.h"
#include "palette_rotation.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "pc/program.h"
#include "scenes/intro.h"

namespace {

constexpr pc::Nanos kRefresh = pc::kSecond / 60;
constexpr pc::Nanos kRun = 5 * pc::kSecond;
constexpr pc::Nanos kSettle = pc::kSecond / 2;  // the start, before the rotation runs steadily

using bench::Dac;
using bench::rotatedByOne;

// The game's rotation on the real-time clock, on a clock of its own that a wait moves on.
class Rotation : public frontends::InputSource,
                 public frontends::Presenter,
                 public frontends::RealTimeClock {
  public:
    // `jitter`: each picture reaches the screen up to that much later than it was handed over (a
    // loaded machine's timers, the display server's own work).
    Rotation(bool vsync, pc::Nanos jitter)
        : RealTimeClock(*this, *this, [this] { return now_; }), vsync_(vsync), jitter_(jitter) {}

    // A step is made at the retrace wait after the palette was written.
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        if (deadline > m.now && deadline != pc::kForever && !wakeOnKey) {
            if (rotatedByOne(lastDac_, m.dac.rgb)) madeAt.push_back(now_);
            lastDac_ = m.dac.rgb;
        }
        if (now_ >= kRun && !pc::inputWaiting(m)) port.typeKey(' ');  // the end of the run
        RealTimeClock::waitUntil(port, deadline, wakeOnKey);
    }
    void pump(pc::Port&, pc::Nanos timeout) override { now_ += std::max<pc::Nanos>(timeout, 0); }
    void present(const pc::Machine&, pc::Nanos) override {
        const int steps = static_cast<int>(madeAt.size());
        if (!handed.empty() && handed.back().steps == steps) return;  // unchanged: not drawn
        if (vsync_) now_ = (now_ / kRefresh + 1) * kRefresh;  // the swap waits for the refresh
        seed_ = seed_ * 1103515245u + 12345u;
        const pc::Nanos late = jitter_ > 0 ? static_cast<pc::Nanos>(seed_ >> 8) % jitter_ : 0;
        handed.push_back({now_ + late, steps});
    }

    struct Handed {
        pc::Nanos at;
        int steps;  // rotation steps made by then
    };
    std::vector<Handed> handed;
    std::vector<pc::Nanos> madeAt;  // when each step was made

  private:
    pc::Nanos now_ = 0;
    bool vsync_;
    pc::Nanos jitter_;
    std::uint32_t seed_ = 1;
    Dac lastDac_{};
};

void measure(const char* what, bool vsync, pc::Nanos jitter = 0) {
    Rotation r(vsync, jitter);
    pc::Machine m;
    pc::runProgram(m, r, [] {
        zarn::SetMCGA();
        zarn::cykliPal(0);
    });
    // What each refresh shows: the last picture handed over by then.
    int moves[4] = {};  // refreshes that moved the rotation on by 0, 1, 2, 3 or more steps
    double latencySum = 0, latencyMax = 0;
    int refreshes = 0, shownBefore = -1, firstShown = -1, lastShown = 0;
    std::size_t next = 0;
    int shown = 0;
    for (pc::Nanos t = kSettle; t < kRun; t += kRefresh) {
        while (next < r.handed.size() && r.handed[next].at <= t) shown = r.handed[next++].steps;
        if (shownBefore >= 0) {
            ++moves[std::min(shown - shownBefore, 3)];
            ++refreshes;
            if (shown > 0) {
                const double late = static_cast<double>(t - r.madeAt[shown - 1]) / pc::kMilli;
                latencySum += late;
                latencyMax = std::max(latencyMax, late);
            }
        }
        if (firstShown < 0) firstShown = shown;
        lastShown = shown;
        shownBefore = shown;
    }
    const double seconds = static_cast<double>(kRun - kSettle) / pc::kSecond;
    std::printf("%-34s %7.2f %6.1f%% %6.1f%% %6.1f%% %6.1f%% %8.1f %8.1f\n", what,
                (lastShown - firstShown) / seconds, 100.0 * moves[0] / refreshes,
                100.0 * moves[1] / refreshes, 100.0 * moves[2] / refreshes,
                100.0 * moves[3] / refreshes, latencySum / refreshes, latencyMax);
}

}  // namespace

int main() {
    std::printf("a 70.086 Hz palette rotation on a simulated 60 Hz screen\n");
    std::printf("%-34s %7s %7s %7s %7s %7s %8s %8s\n", "presented", "steps/s", "+0", "+1", "+2",
                "+3..", "late ms", "max ms");
    measure("without vsync, every frame", false);
    measure("  the same, up to 2 ms late", false, 2 * pc::kMilli);
    measure("with vsync (a swap waits)", true);
    std::printf(
        "(+N: the share of refreshes that move the rotation on by N steps; late: from a "
        "step made to the refresh that shows it)\n");
    return 0;
}
