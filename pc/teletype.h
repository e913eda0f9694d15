// Character output at the BIOS cursor, shared by the console and the DOS standard output.
#pragma once

#include <cstdint>

namespace pc {

struct Machine;

// Puts one character at the cursor and moves the cursor on, wrapping at the end of the row and
// scrolling at the bottom. CR, LF, BS and BEL are control characters. In text mode the cell gets
// `attribute` (or keeps its own if `keepAttribute`); in mode 13h the glyph is drawn in colour 15
// on colour 0.
void teletype(Machine& m, std::uint8_t c, std::uint8_t attribute, bool keepAttribute);

// CR, LF, BS and BEL: they move the cursor (or do nothing) and cost no time. Inline: every
// character of the program's text is asked about.
inline bool isControlCharacter(std::uint8_t c) {
    return c == '\a' || c == '\b' || c == '\n' || c == '\r';
}
// The time a character costs in the current mode.
void chargeCharacter(Machine& m);
// A cleared screen holds none of the program's text (Machine::programTextRows).
void forgetProgramText(Machine& m);

// Scrolls the screen of the current mode up one text row; the new row is blank in `attribute`.
void scrollUp(Machine& m, std::uint8_t attribute);

}  // namespace pc
