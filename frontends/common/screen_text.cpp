/*
 * Turns the emulated screen into UTF-8 lines, one for each row in either video mode, and pads the
 * numbers of file series. screenRows takes its characters from the teletype text or from text
 * memory by mode, finds where each row ends, then hands each cell that is left to appendGlyph.
 */
#include "frontends/common/screen_text.h"

#include <cstdio>

#include "pc/machine.h"
#include "render/cp437.h"

namespace frontends {

namespace {

void appendGlyph(std::string& out, std::uint8_t c) {
    if (c >= 32 && c < 127)
        out += static_cast<char>(c);
    else
        out += render::cp437ToUtf8(c);
}

bool blank(std::uint8_t c) {
    return c == ' ' || c == 0;
}

}  // namespace

std::string screenRows(const pc::Machine& m) {
    std::string out;
    const bool graphics = m.mode == pc::kModeGraphics;
    const int columns = graphics ? pc::kGraphicsColumns : pc::kTextColumns;
    for (int row = 0; row < pc::kTextRows; ++row) {
        auto charAt = [&](int col) {
            return graphics ? m.graphicsText[row * columns + col] : m.textChar(row * columns + col);
        };
        auto highlighted = [&](int col) {
            return !graphics && m.textAttribute(row * columns + col) == kHighlightAttribute;
        };
        // A highlighted cell stops the cut even when it is blank, as its colour alone carries
        // meaning.
        int end = columns;
        while (end > 0 && blank(charAt(end - 1)) && !highlighted(end - 1)) --end;
        for (int col = 0; col < end; ++col) {
            if (highlighted(col)) out += '\\';
            // A zero cell becomes a space, so that the columns after it keep their places.
            appendGlyph(out, charAt(col) == 0 ? ' ' : charAt(col));
        }
        out += '\n';
    }
    return out;
}

std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

}  // namespace frontends
