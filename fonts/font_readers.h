// Readers of the free bitmap fonts that the ROM font is made from: GNU Unifont's .hex, and fonts of
// 8 lines (console PSF with a Unicode table, X11 PCF), gzipped as Debian ships them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace fonts {

using Glyph8 = std::array<std::uint8_t, 8>;
using Glyph16 = std::array<std::uint8_t, 16>;

// The 8-pixel-wide glyphs of a GNU Unifont .hex file, by code point; empty when unreadable.
std::map<char32_t, Glyph16> readUnifont(const char* path);

// An 8-line font: the first glyph of each character, by Unicode code point.
struct Font8 {
    std::string name;
    std::map<char32_t, Glyph8> glyphs;
};

// A *.psf.gz (PSF 1, 8 lines, with a Unicode table) or *.pcf.gz (8-line cells, ISO 10646, glyphs
// centred in the 8 columns); nothing when the file is neither.
std::optional<Font8> readFont8(const std::string& path);

}  // namespace fonts
