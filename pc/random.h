// The run time's random generator: seed := seed * 134775813 + 1 (mod 2^32) before each draw.
#pragma once

#include <cstdint>

namespace pc {

// 0 to n - 1: (seed * n) div 2^32 after the step. Random(0) is 0.
std::uint16_t Random(std::uint16_t n);
// Seeds from the DOS clock (or from the value the emulated PC was told to use).
void Randomize();

}  // namespace pc
