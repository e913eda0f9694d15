// How honest the one clock is when a person plays: the CPU a key wait costs, and the pace of
// WaitRetrace against the VGA's 70.086 Hz, both on real time.
#include <poll.h>

#include <chrono>
#include <cstdio>

#include "frontends/common/realtime_clock.h"
#include "mcga/mcga.h"
#include "pc/crt.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "pc/program.h"
#include "process_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A front-end with nothing to show that types one key after `keyAfter` of real time.
struct QuietFrontEnd : frontends::InputSource, frontends::Presenter, frontends::RealTimeClock {
    // The object hands itself to its clock base as both input source and presenter, so those two
    // bases stand before RealTimeClock and are built first.
    explicit QuietFrontEnd(double keyAfter) : RealTimeClock(*this, *this), keyAt(after(keyAfter)) {}
    void pump(pc::Port& port, pc::Nanos timeout) override {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(keyAt - Clock::now()).count();
        // The time left is cut to whole milliseconds, so 0.6 ms counts as 0 and the key comes up
        // to 1 ms early.
        if (left <= 0) {
            port.typeKey('x');
            return;
        }
        // With no descriptors poll only sleeps. The added 1 keeps a timeout under a millisecond
        // from becoming 0, which would spin and spoil the CPU figure.
        poll(nullptr, 0, static_cast<int>(std::min<pc::Nanos>(left, timeout / pc::kMilli + 1)));
    }
    void present(const pc::Machine&, pc::Nanos) override { ++frames; }
    Clock::time_point keyAt;
    int frames = 0;
};

// CPU time over real time: 0.002 s used in a 2 s wait gives 0.001, printed as 0.100%.
double keyWaitCpuShare(double seconds) {
    pc::Machine m;
    QuietFrontEnd fe(seconds);
    const double cpu0 = bench::ownCpuSeconds();
    const auto t0 = Clock::now();
    pc::runProgram(m, fe, [] { pc::ReadKey(); });
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return (bench::ownCpuSeconds() - cpu0) / wall;
}

double retraceHz(double seconds) {
    int count = 0;
    Clock::time_point first, last;
    const Clock::time_point end = after(seconds);
    pc::Machine m;
    // A key 1e9 seconds away never comes during the run, and in nanoseconds it still fits 64 bits.
    QuietFrontEnd fe(1e9);
    pc::runProgram(m, fe, [&] {
        zarn::SetMCGA();
        zarn::WaitRetrace();
        // Timing starts on a retrace, so `count` whole intervals lie between `first` and `last`:
        // 210 in 3 s make 70 Hz. The mode set and the first, partial wait stay out.
        first = Clock::now();
        while (Clock::now() < end) {
            zarn::WaitRetrace();
            last = Clock::now();
            ++count;
        }
    });
    return count / std::chrono::duration<double>(last - first).count();
}

}  // namespace

int main() {
    const double share = keyWaitCpuShare(2.0);
    const double hz = retraceHz(3.0);
    std::printf("%-44s %12s %s\n", "clock", "figure", "against");
    std::printf("%-44s %11.3f%% %s\n", "CPU used during a 2 s key wait", 100 * share,
                "of one core");
    std::printf("%-44s %12.3f %s (ratio %.4f)\n", "WaitRetrace calls per real second", hz,
                "70.086 Hz", hz / 70.086);
    return 0;
}
