// The VGA's text mode: each cell's glyph from the character generator, coloured through the
// attribute map and the DAC, with the blink attribute and the hardware cursor.
#include <cstring>
#include <utility>

#include "pc/machine.h"
#include "pc/rom_font.h"
#include "render/picture.h"

namespace render {

namespace {

// Line-drawing codes, whose glyphs run on into the ninth column so that lines join.
bool extendsIntoNinthColumn(std::uint8_t code) {
    return code >= 0xC0 && code <= 0xDF;
}

// The cursor's first and last line in the 16-line cell. The BIOS takes the shape in the 8-line
// terms of the CGA (the game's 6, 7) and stretches such a shape over the taller cell, as the VGA
// BIOS's cursor emulation does: an underline stays an underline.
std::pair<int, int> cursorLines(const pc::Cursor& c) {
    int start = c.start & 0x1F;
    int end = c.end & 0x1F;
    constexpr int kCgaLines = 8;
    constexpr int kStretch = kCellHeight / kCgaLines;
    if (start < kCgaLines && end < kCgaLines) {
        const int stretchedEnd = (end + 1) * kStretch - 1;
        start = end == start + 1 ? stretchedEnd - 1 : (start + 1) * kStretch - 1;
        end = stretchedEnd;
    }
    return {start, end < kCellHeight ? end : kCellHeight - 1};
}

}  // namespace

void drawTextMode(const pc::Machine& m, BlinkPhase phase, Picture& p,
                  const PictureInputs* drawnFrom) {
    const bool incremental = drawnFrom && drawnFrom->mode == pc::kModeText &&
                             drawnFrom->dac == m.dac.rgb && p.width == kTextWidth &&
                             p.height == kTextHeight &&
                             drawnFrom->memory.size() == m.textMemory.size();
    p.width = kTextWidth;
    p.height = kTextHeight;
    p.pixels.resize(static_cast<std::size_t>(kTextWidth) * kTextHeight);
    Rgb colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = textColour(m, i);

    const bool cursorShown = !m.cursorHidden() && phase.cursorShown &&
                             m.cursor.column < pc::kTextColumns && m.cursor.row < pc::kTextRows;
    const int cursorCell = cursorShown ? m.cursor.row * pc::kTextColumns + m.cursor.column : -1;
    // Named plainly, not bound as a pair: clang 14 cannot capture a structured binding.
    const std::pair<int, int> cursorShape = cursorLines(m.cursor);
    const int cursorStart = cursorShape.first, cursorEnd = cursorShape.second;

    // Drawing on the last picture: its cursor's cell, the new cursor's, the cells whose bytes
    // changed, and the blinking ones when the blink turned.
    const int oldCursorCell =
        incremental ? drawnFrom->cursor[1] * pc::kTextColumns + drawnFrom->cursor[0] : -1;
    const bool blinkTurned = incremental && drawnFrom->phase.blinkingShown != phase.blinkingShown;
    auto unchanged = [&](int cell) {
        return incremental && cell != cursorCell && cell != oldCursorCell &&
               drawnFrom->memory[2 * cell] == m.textMemory[2 * cell] &&
               drawnFrom->memory[2 * cell + 1] == m.textMemory[2 * cell + 1] &&
               !(blinkTurned && (m.textAttribute(cell) & 0x80));
    };

    auto draw = [&](int cell) {
        const std::uint8_t code = m.textChar(cell);
        const std::uint8_t attr = m.textAttribute(cell);
        const Rgb bg = colours[(attr >> 4) & 7];
        // Bit 7 is the blink bit (the VGA's default), not a bright background.
        const bool glyphShown = (attr & 0x80) == 0 || phase.blinkingShown;
        const Rgb fg = colours[attr & 15];
        const std::uint8_t* glyph = &pc::kRomFont8x16[code * kCellHeight];
        const bool ninth = extendsIntoNinthColumn(code);
        Rgb* origin =
            &p.pixels[static_cast<std::size_t>(cell / pc::kTextColumns) * kCellHeight * kTextWidth +
                      (cell % pc::kTextColumns) * kCellWidth];
        for (int y = 0; y < kCellHeight; ++y) {
            // The cursor's lines replace the glyph's in the foreground colour, so it is as wide
            // as the glyph: eight columns, nine on a line-drawing code.
            const bool cursorLine = cell == cursorCell && y >= cursorStart && y <= cursorEnd;
            const std::uint8_t bits = cursorLine ? 0xFF : glyphShown ? glyph[y] : 0;
            const Rgb ink[2] = {bg, fg};
            Rgb* out = origin + y * kTextWidth;
            for (int x = 0; x < 8; ++x) out[x] = ink[(bits >> (7 - x)) & 1];
            out[8] = ink[ninth & bits & 1];
        }
    };

    // A blink at a key wait changes no byte: then only the cursor's cells, and the blinking ones
    // when their blink turned, are drawn again, found without a look at every cell.
    if (incremental &&
        std::memcmp(drawnFrom->memory.data(), m.textMemory.data(), m.textMemory.size()) == 0) {
        for (const int cell : {oldCursorCell, cursorCell})
            if (cell >= 0 && cell < pc::kTextCells) draw(cell);
        if (blinkTurned)
            for (int cell = 0; cell < pc::kTextCells; ++cell)
                if ((m.textAttribute(cell) & 0x80) != 0) draw(cell);
        return;
    }
    for (int cell = 0; cell < pc::kTextCells; ++cell)
        if (!unchanged(cell)) draw(cell);
}

}  // namespace render
