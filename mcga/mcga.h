// The screen and palette unit: the two screen modes, the DAC, the vertical retrace, pixels and
// the fade of the whole palette.
#pragma once

#include <array>
#include <cstdint>

namespace zarn {

struct PalEntry {
    std::uint8_t r, g, b;
};
using PalType = std::array<PalEntry, 256>;

// The palette that mode 13h sets up, captured once at start-up.
extern PalType Original;

void SetMCGA();
void SetText();
// Returns at the start of a vertical retrace (the next one when called during one).
void WaitRetrace();
void Pal(std::uint8_t color, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void GetPal(std::uint8_t Color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
// Offset (y * 320 + x) modulo 65,536 of the A000 window; no clipping.
void Putpixel(std::uint16_t x, std::uint16_t y, std::uint8_t Col);
void CelaPaletaIn(PalType& p);
// Fades the palette to black (zpomaleni >= 0) or white (< 0), |zpomaleni| ms between steps.
void Stmivacka(int zpomaleni);

// The unit's initialisation: captures Original and leaves a cleared 80x25 text screen.
void initMcga();

}  // namespace zarn
