// The run time's random generator: seed := seed * 134775813 + 1 (mod 2^32) before each draw.
#pragma once

#include <cstdint>

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

// 0 to n - 1: (seed * n) div 2^32 after the step. Random(0) is 0. Inline, as charge is: the
// unpaced screens draw one or two a pixel.
inline std::uint16_t Random(std::uint16_t n) {
    Machine& m = machine();
    charge(m, cost::kRandom);
    m.randSeed = m.randSeed * 134775813u + 1u;
    return static_cast<std::uint16_t>((static_cast<std::uint64_t>(m.randSeed) * n) >> 32);
}
// Seeds from the DOS clock (or from the value the emulated PC was told to use).
void Randomize();

}  // namespace pc
