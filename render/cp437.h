// The PC's character set (code page 437) and the Unicode character each code shows as.
#pragma once

#include <cstdint>
#include <string>

namespace render {

// The Unicode code point of the glyph the display shows for `code` (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t code);
// The same glyph as UTF-8.
std::string cp437ToUtf8(std::uint8_t code);
// An ASCII stand-in for the glyph, for displays without UTF-8 ('#' for blocks, '+' for corners...).
char cp437ToAscii(std::uint8_t code);

}  // namespace render
