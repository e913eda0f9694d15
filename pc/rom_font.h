// The video BIOS's character generator: one glyph per code-page-437 code, a byte a row, bit 7
// the leftmost pixel. Generated at build time from free fonts (see fonts/).
#pragma once

#include <cstdint>

namespace pc {

extern const std::uint8_t kRomFont8x16[256 * 16];  // the 9x16 text mode's glyphs (8 columns)
extern const std::uint8_t kRomFont8x8[256 * 8];    // mode 13h's glyphs

}  // namespace pc
