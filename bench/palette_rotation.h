// What the benchmarks of the palette rotation look for in two palettes one after the other.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace bench {

using Dac = std::array<std::uint8_t, 768>;

// Whether `b` is `a` with entries 1-255 moved round by one place, either way.
inline bool rotatedByOne(const Dac& a, const Dac& b) {
    auto entry = [](const Dac& d, int i) { return &d[3 * i]; };
    bool up = true, down = true;
    for (int i = 1; i <= 255 && (up || down); ++i) {
        const int next = i == 255 ? 1 : i + 1, prev = i == 1 ? 255 : i - 1;
        up = up && std::memcmp(entry(b, next), entry(a, i), 3) == 0;
        down = down && std::memcmp(entry(b, prev), entry(a, i), 3) == 0;
    }
    return up || down;
}

}  // namespace bench
