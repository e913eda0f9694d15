// What a slow link leaves of the graphic screens. A text screen is always sent whole and exact;
// a mode-13h screen (whose palette rotation changes every cell at every frame) gets at most a
// share of the link, first by fewer frames a second, then, below a floor of frames, by fewer
// colours.
#pragma once

#include <cstddef>

#include "frontends/terminal/colour_mode.h"
#include "pc/clock.h"

namespace frontends::terminal {

// The share of the link the graphic screens may fill: the rest stays free, so that the answer to
// a key seldom waits behind a frame.
inline constexpr double kGraphicsShare = 0.5;
// Fewer frames a second than this, and the colours go down a step instead.
inline constexpr double kMinGraphicsFrames = 10;

struct GraphicsBudget {
    ColourMode mode;     // the colours of the next graphic frame
    pc::Nanos interval;  // the time from one graphic frame to the next, at the least
};

// `rate`: what the link carries (bytes a second, 0: unknown, as fast as the terminal takes);
// `terminal`: the colours the terminal shows; the last graphic frame took `bytes` in `last`.
GraphicsBudget graphicsBudget(double rate, ColourMode terminal, ColourMode last, std::size_t bytes);

}  // namespace frontends::terminal
