#include "frontends/terminal/slow_link.h"

namespace frontends::terminal {

namespace {

// The bytes of a graphic frame in each mode, as a share of 24-bit colour's (bench_terminal: the
// palette rotation is 58 KB, 30 KB and 8.7 KB a frame).
double relativeBytes(ColourMode m) {
    switch (m) {
        case ColourMode::TrueColour:
            return 1.0;
        case ColourMode::Palette256:
            return 0.52;
        case ColourMode::Ansi16:
            return 0.15;
    }
    return 1.0;
}

// To go back up a step takes this much room above the floor, so the colours do not flicker
// between two modes at every frame.
constexpr double kStepUpMargin = 1.5;

}  // namespace

GraphicsBudget graphicsBudget(double rate, ColourMode terminal, ColourMode last,
                              std::size_t bytes) {
    if (rate <= 0 || bytes == 0) return {terminal, 0};
    const double room = rate * kGraphicsShare;  // bytes a second for graphic frames
    auto framesIn = [&](ColourMode m) {
        return room / (double(bytes) * relativeBytes(m) / relativeBytes(last));
    };
    // The richest colours the terminal has that keep the floor of frames; the poorest if none.
    ColourMode mode = ColourMode::Ansi16;
    for (ColourMode m : {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Ansi16}) {
        if (relativeBytes(m) > relativeBytes(terminal)) continue;
        const double floor = relativeBytes(m) > relativeBytes(last)
                                 ? kMinGraphicsFrames * kStepUpMargin
                                 : kMinGraphicsFrames;
        if (framesIn(m) >= floor) {
            mode = m;
            break;
        }
    }
    const double expected = double(bytes) * relativeBytes(mode) / relativeBytes(last);
    return {mode, static_cast<pc::Nanos>(expected / room * 1e9)};
}

}  // namespace frontends::terminal
