// Direct access to video memory: the A000 window of mode 13h and the B800 text memory.
// Offsets wrap as a 16-bit segment offset does.
#pragma once

#include <cstdint>

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

// A pixel at a time, inline as charge is: the unpaced screens plot tens of thousands of them
// per emulated second, and a replay of an hour on one is that many calls.
inline void PokeA000(std::uint32_t offset, std::uint8_t value) {
    Machine& m = machine();
    m.graphicsMemory[offset & 0xFFFF] = value;
    charge(m, cost::kVideoByte);
}

inline std::uint8_t PeekA000(std::uint32_t offset) {
    Machine& m = machine();
    charge(m, cost::kVideoByte);
    return m.graphicsMemory[offset & 0xFFFF];
}
// FillChar over the A000 window: `count` bytes from `offset`, wrapping at 65,536.
void FillA000(std::uint32_t offset, std::uint32_t count, std::uint8_t value);

// Text cell n (row-major, from 0) of the 2,000 cells in B800.
void PokeTextChar(int cell, std::uint8_t character);
void PokeTextAttr(int cell, std::uint8_t attribute);
std::uint8_t PeekTextChar(int cell);
std::uint8_t PeekTextAttr(int cell);

}  // namespace pc
