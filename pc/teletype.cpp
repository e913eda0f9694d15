/*
 * Puts characters into the screen of the current mode: character and attribute pairs in text mode,
 * pixels and a parallel array of character codes in graphics mode. teletype deals with control
 * characters first, then stores the character, charges for it and advances the cursor, with
 * lineFeed scrolling at the last row. A bit mask of the rows holding the program's text is kept in
 * step with all this.
 */
#include "pc/teletype.h"

#include <algorithm>

#include "pc/costs.h"
#include "pc/machine.h"
#include "pc/rom_font.h"

namespace pc {

namespace {

void drawGlyph(Machine& m, std::uint8_t c) {
    const int x0 = m.cursor.column * 8;
    const int y0 = m.cursor.row * 8;
    const std::uint8_t* glyph = &kRomFont8x8[c * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            m.graphicsMemory[(y0 + y) * kGraphicsWidth + x0 + x] =
                (glyph[y] & (0x80 >> x)) ? kGraphicsTextColour : 0;
    m.graphicsText[m.cursor.row * kGraphicsColumns + m.cursor.column] = c;
}

// The column is left alone, so a new line at the left edge needs a carriage return too. On the
// last row the cursor stays and the screen moves.
void lineFeed(Machine& m, std::uint8_t attribute) {
    if (m.cursor.row < kTextRows - 1)
        ++m.cursor.row;
    else
        scrollUp(m, attribute);
}

}  // namespace

void chargeCharacter(Machine& m) {
    charge(m, m.mode == kModeGraphics ? cost::kGraphicsChar : cost::kTextChar);
}

void forgetProgramText(Machine& m) {
    m.programTextRows = 0;
    m.programTextCheck = kProgramTextCheckStart;
}

void scrollUp(Machine& m, std::uint8_t attribute) {
    // Bit n stands for row n, so the shift moves each mark up with its text and drops row 0's:
    // 1010 in binary, rows 1 and 3, becomes 101, rows 0 and 2.
    m.programTextRows >>= 1;
    if (m.mode == kModeGraphics) {
        constexpr int kRowBytes = 8 * kGraphicsWidth;
        auto& g = m.graphicsMemory;
        // Source and destination overlap; a forward copy works because the destination comes
        // first.
        std::copy(g.begin() + kRowBytes, g.begin() + kGraphicsWidth * kGraphicsHeight, g.begin());
        std::fill(g.begin() + kGraphicsWidth * kGraphicsHeight - kRowBytes,
                  g.begin() + kGraphicsWidth * kGraphicsHeight, std::uint8_t{0});
        auto& t = m.graphicsText;
        std::copy(t.begin() + kGraphicsColumns, t.end(), t.begin());
        std::fill(t.end() - kGraphicsColumns, t.end(), std::uint8_t{0});
        charge(m, cost::kGraphicsScroll);
        return;
    }
    auto& t = m.textMemory;
    std::copy(t.begin() + 2 * kTextColumns, t.end(), t.begin());
    for (int i = kTextCells - kTextColumns; i < kTextCells; ++i) {
        t[2 * i] = ' ';
        t[2 * i + 1] = attribute;
    }
    charge(m, cost::kTextScroll);
}

void teletype(Machine& m, std::uint8_t c, std::uint8_t attribute, bool keepAttribute) {
    const bool graphics = m.mode == kModeGraphics;
    const int columns = graphics ? kGraphicsColumns : kTextColumns;
    switch (c) {
        case '\a':
            return;
        case '\b':
            // Backspace stops at column 0 and erases nothing.
            if (m.cursor.column > 0) --m.cursor.column;
            return;
        case '\n':
            lineFeed(m, attribute);
            return;
        case '\r':
            m.cursor.column = 0;
            return;
        default:
            break;
    }
    // Marked before the wrap below, since a scroll there shifts the marks along with the row just
    // written.
    if (m.writingProgramText) m.programTextRows |= 1u << m.cursor.row;
    if (graphics) {
        if (m.cursor.column < columns) drawGlyph(m, c);
    } else {
        const int cell = m.cursor.row * kTextColumns + m.cursor.column;
        m.textMemory[2 * cell] = c;
        if (!keepAttribute) m.textMemory[2 * cell + 1] = attribute;
    }
    // A translation's characters are paid for as the program's own line (EndText).
    if (!m.writingTranslation) chargeCharacter(m);
    if (++m.cursor.column >= columns) {
        m.cursor.column = 0;
        lineFeed(m, attribute);
        // A line that fills its row exactly owns the row it wrapped to, as a longer one does.
        if (m.writingProgramText) m.programTextRows |= 1u << m.cursor.row;
    }
}

}  // namespace pc
