/*
 * Finds the smallest box of text cells around everything that blinks, then renders that box once
 * for each of the four phases. One working picture serves all the phases, and only the box is cut
 * out of it.
 */
#include "render/blink_frames.h"

#include <algorithm>

#include "pc/machine.h"

namespace render {

BlinkFrames blinkFrames(const pc::Machine& m, const Picture& shown,
                        const PictureInputs& shownFrom) {
    BlinkFrames b;
    if (m.mode != pc::kModeText || shown.width != kTextWidth || shown.height != kTextHeight)
        return b;
    // The box starts inside out, so the first cell added sets all four sides. Right and bottom are
    // exclusive: columns 3 and 7 give 3 to 8, five cells wide.
    int left = pc::kTextColumns, top = pc::kTextRows, right = 0, bottom = 0;
    const auto add = [&](int cell) {
        const int column = cell % pc::kTextColumns, row = cell / pc::kTextColumns;
        left = std::min(left, column), right = std::max(right, column + 1);
        top = std::min(top, row), bottom = std::max(bottom, row + 1);
    };
    b.cursorBlinks =
        !m.cursorHidden() && m.cursor.column < pc::kTextColumns && m.cursor.row < pc::kTextRows;
    if (b.cursorBlinks) add(m.cursor.row * pc::kTextColumns + m.cursor.column);
    for (int cell = 0; cell < pc::kTextCells; ++cell) {
        if ((m.textAttribute(cell) & 0x80) == 0) continue;
        b.charactersBlink = true;
        add(cell);
    }
    // No cell was added, so `w` stays 0, which is what empty() tests.
    if (right <= left) return b;
    b.x = left * kCellWidth, b.w = (right - left) * kCellWidth;
    b.y = top * kCellHeight, b.h = (bottom - top) * kCellHeight;
    // Each phase drawn over the picture shown, whose cells in the box are put back first: drawn
    // on what it was drawn from, the picture changes only in the cells that blink.
    Picture p = shown;
    const auto row = [](auto& from, int y) {
        return from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kTextWidth;
    };
    for (std::size_t i = 0; i < b.phases.size(); ++i) {
        std::copy(row(shown, b.y), row(shown, b.y + b.h), row(p, b.y));
        // Bit 1 of `i` shows the cursor and bit 0 the blinking characters, the numbering
        // phaseIndex uses.
        drawTextMode(m, {(i & 2) != 0, (i & 1) != 0}, p, &shownFrom);
        Picture& box = b.phases[i];
        box.width = b.w, box.height = b.h;
        for (int y = b.y; y < b.y + b.h; ++y)
            box.pixels.insert(box.pixels.end(), row(p, y) + b.x, row(p, y) + b.x + b.w);
    }
    return b;
}

}  // namespace render
