// The screen as text, as every front-end and tool reads it: the transcript, plain mode, the
// page's live text, the tests.
#pragma once

#include <cstdint>
#include <string>

namespace pc {
struct Machine;
}

namespace frontends {

// The attribute of the game's highlight colours (black on light grey): a key to press.
inline constexpr std::uint8_t kHighlightAttribute = 0x70;

// The 25 rows of the screen, each ending in '\n', trailing blanks cut. Text mode: the 80 cells,
// a cell in the highlight colours as a backslash and its character, codes that are not printable
// ASCII as their code-page-437 glyph in UTF-8. Mode 13h: the 40-column rows of what went through
// the BIOS teletype since the last mode set.
std::string screenRows(const pc::Machine& m);

// "0007" for 7: how the files of a numbered series are named (dumps, shots, screenshots).
std::string fourDigits(int n);

}  // namespace frontends
