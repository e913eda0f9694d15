// A game's emulated play time as a runner reads it: the same on every machine, whatever its speed.
#pragma once

#include <cstdio>
#include <string>

#include "pc/clock.h"

namespace frontends {

// "1:02:03.456": hours, minutes, seconds and milliseconds (the nanoseconds below cut off).
inline std::string formatPlayTime(pc::Nanos t) {
    const long long ms = t / pc::kMilli;
    char out[40];
    std::snprintf(out, sizeof out, "%lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return out;
}

}  // namespace frontends
