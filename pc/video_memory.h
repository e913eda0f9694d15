// Direct access to video memory: the A000 window of mode 13h and the B800 text memory.
// Offsets wrap as a 16-bit segment offset does.
#pragma once

#include <cstdint>

namespace pc {

void PokeA000(std::uint32_t offset, std::uint8_t value);
std::uint8_t PeekA000(std::uint32_t offset);
// FillChar over the A000 window: `count` bytes from `offset`, wrapping at 65,536.
void FillA000(std::uint32_t offset, std::uint32_t count, std::uint8_t value);

// Text cell n (row-major, from 0) of the 2,000 cells in B800.
void PokeTextChar(int cell, std::uint8_t character);
void PokeTextAttr(int cell, std::uint8_t attribute);
std::uint8_t PeekTextChar(int cell);
std::uint8_t PeekTextAttr(int cell);

}  // namespace pc
