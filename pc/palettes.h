// The palettes the BIOS loads at a mode set, and the attribute controller's map of text colours.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Mode 03h: the 64 EGA-compatible entries (r, g, b each 0-63); the BIOS sets entries 64-255 to 0.
std::array<std::uint8_t, 768> textModePalette();
// Mode 13h: the standard 256-colour table (16 EGA colours, 16 greys, 9 blocks of 24 hues, 8 black).
std::array<std::uint8_t, 768> graphicsModePalette();

// The DAC entry through which text colour 0-15 is shown: 0-5 as they are, 6 as 20, 7 as 7 and
// 8-15 as 56-63.
constexpr std::uint8_t textColourDacIndex(int colour) {
    constexpr std::uint8_t map[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    return map[colour & 15];
}

}  // namespace pc
