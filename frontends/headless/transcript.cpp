#include "frontends/headless/transcript.h"

#include <cstdio>

#include "pc/cp437.h"
#include "pc/machine.h"

namespace frontends {

namespace {

constexpr std::uint8_t kHighlight = 0x70;

void appendGlyph(std::string& out, std::uint8_t c) {
    if (c >= 32 && c < 127)
        out += static_cast<char>(c);
    else
        out += pc::cp437ToUtf8(c);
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
            return !graphics && m.textAttribute(row * columns + col) == kHighlight;
        };
        int end = columns;
        while (end > 0 && blank(charAt(end - 1)) && !highlighted(end - 1)) --end;
        for (int col = 0; col < end; ++col) {
            if (highlighted(col)) out += '\\';
            appendGlyph(out, charAt(col) == 0 ? ' ' : charAt(col));
        }
        out += '\n';
    }
    return out;
}

std::string blockHeader(const std::string& what, const pc::Machine& m) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "--- %s, mode %02Xh, t=%lld\n", what.c_str(), m.mode,
                  static_cast<long long>(m.now / pc::kMilli));
    return buf;
}

}  // namespace frontends
