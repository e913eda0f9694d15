// The headless player's transcript: the screen as text, one block at every key read.
#pragma once

#include <string>

namespace pc {
struct Machine;
}

namespace frontends {

// The 25 rows of the screen, each ending in '\n', trailing blanks cut. Text mode: the 80 cells,
// a cell in the highlight colours (attribute 70h) as a backslash and its character, codes that
// are not printable ASCII as their code-page-437 glyph in UTF-8. Mode 13h: the 40-column rows of
// what went through the BIOS teletype since the last mode set.
std::string screenRows(const pc::Machine& m);

// "--- read 3, mode 03h, t=1520\n"; `what` is "read 3" or "exit 0".
std::string blockHeader(const std::string& what, const pc::Machine& m);

}  // namespace frontends
