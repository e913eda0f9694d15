// The emulated PC's time base: nanoseconds since power-on, and the VGA's frame timing.
#pragma once

#include <cstdint>
#include <limits>

namespace pc {

using Nanos = std::int64_t;

inline constexpr Nanos kMicro = 1'000;
inline constexpr Nanos kMilli = 1'000'000;
inline constexpr Nanos kSecond = 1'000'000'000;
inline constexpr Nanos kForever = std::numeric_limits<Nanos>::max();

// One frame of the 400-line VGA timing: 449 lines, of which 400 are shown; the vertical sync pulse
// starts at line 412 and lasts two lines. Mode 13h runs 800 dots a line at 25.175 MHz (70.086 Hz),
// the 9-dot text mode 900 dots a line at 28.322 MHz (70.087 Hz).
struct FrameTiming {
    double dotClockHz;
    int dotsPerLine;

    Nanos lineNanos() const { return static_cast<Nanos>(dotsPerLine * 1e9 / dotClockHz); }
    Nanos frameNanos() const { return static_cast<Nanos>(kLines * dotsPerLine * 1e9 / dotClockHz); }
    Nanos syncStart() const {
        return static_cast<Nanos>(kSyncLine * dotsPerLine * 1e9 / dotClockHz);
    }
    Nanos syncLength() const {
        return static_cast<Nanos>(kSyncLines * dotsPerLine * 1e9 / dotClockHz);
    }
    double frameHz() const { return dotClockHz / (kLines * dotsPerLine); }

    static constexpr int kLines = 449;
    static constexpr int kSyncLine = 412;
    static constexpr int kSyncLines = 2;
};

inline constexpr FrameTiming kGraphicsTiming{25'175'000.0, 800};
inline constexpr FrameTiming kTextTiming{28'322'000.0, 900};

}  // namespace pc
