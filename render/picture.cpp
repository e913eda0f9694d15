/*
 * Turns the machine's memory, palette and cursor at an emulated time into pixels, and tells a
 * front-end when and where those pixels can change. The render functions pick a blink phase and
 * pass it to one dispatcher, which chooses the graphics or the text drawer by mode. PictureInputs
 * ties the two halves together: a snapshot of the last drawing lets changedRows and the text
 * drawer compare old state with new.
 */
#include "render/picture.h"

#include <algorithm>

#include "pc/machine.h"

namespace render {

namespace {

bool anyBlinking(const pc::Machine& m) {
    for (int cell = 0; cell < pc::kTextCells; ++cell)
        if ((m.textAttribute(cell) & 0x80) != 0) return true;
    return false;
}

}  // namespace

BlinkPhase BlinkPhase::at(pc::Nanos at) {
    // Only whole frames since time zero count, so a moment has one phase: frame 8 hides the cursor
    // (8 / 8 is odd) but still shows blinking characters (8 / 16 is 0).
    const pc::Nanos frame = at / pc::kTextTiming.frameNanos();
    return {(frame / kCursorFrames) % 2 == 0, (frame / kCharacterFrames) % 2 == 0};
}

pc::Nanos nextBlink(const pc::Machine& m, pc::Nanos at, bool cursor) {
    if (m.mode == pc::kModeGraphics) return pc::kForever;
    int frames = 0;
    // The cursor goes first because its 8-frame period divides the characters' 16, so its turns
    // include theirs.
    if (cursor && !m.cursorHidden())
        frames = kCursorFrames;
    else if (anyBlinking(m))
        frames = kCharacterFrames;
    if (frames == 0) return pc::kForever;
    const pc::Nanos period = frames * pc::kTextTiming.frameNanos();
    // Strictly later than `at`: a moment exactly on a turn gives the following one, so a caller
    // that sleeps until the result moves on.
    return (at / period + 1) * period;
}

Rows changedRows(const pc::Machine& m, const PictureInputs& was, const PictureInputs& is) {
    if (m.mode == pc::kModeGraphics || was.mode != is.mode || was.dac != is.dac ||
        was.cursor != is.cursor || was.memory != is.memory)
        return {0, m.mode == pc::kModeGraphics ? pc::kGraphicsHeight : kTextHeight};
    // An inverted range, empty until the first add: row 3 alone makes it 48 to 64.
    Rows r{kTextHeight, 0};
    auto add = [&](int row) {
        r.from = std::min(r.from, row * kCellHeight);
        r.to = std::max(r.to, (row + 1) * kCellHeight);
    };
    if (was.phase.cursorShown != is.phase.cursorShown && m.cursor.row < pc::kTextRows)
        add(m.cursor.row);
    if (was.phase.blinkingShown != is.phase.blinkingShown)
        for (int cell = 0; cell < pc::kTextCells; ++cell)
            if ((m.textAttribute(cell) & 0x80) != 0) add(cell / pc::kTextColumns);
    return r.from < r.to ? r : Rows{};
}

PictureInputs pictureInputs(const pc::Machine& m, pc::Nanos at) {
    PictureInputs in;
    in.mode = m.mode;
    in.dac = m.dac.rgb;
    if (m.mode == pc::kModeGraphics) {
        in.phase = {};
        // Bytes past the visible picture are left out, so a write there does not make two pictures
        // count as different.
        in.memory.assign(m.graphicsMemory.begin(),
                         m.graphicsMemory.begin() + pc::kGraphicsWidth * pc::kGraphicsHeight);
        return in;
    }
    // Copied whole, because the text drawer works incrementally only when this size equals the
    // text memory's.
    in.memory.assign(m.textMemory.begin(), m.textMemory.end());
    const BlinkPhase now = BlinkPhase::at(at);
    in.phase = {m.cursorHidden() || now.cursorShown, !anyBlinking(m) || now.blinkingShown};
    in.cursor = {static_cast<std::uint8_t>(m.cursor.column),
                 static_cast<std::uint8_t>(m.cursor.row), m.cursor.start, m.cursor.end};
    return in;
}

namespace {

void draw(const pc::Machine& m, BlinkPhase phase, Picture& p,
          const PictureInputs* drawnFrom = nullptr) {
    if (m.mode == pc::kModeGraphics)
        drawGraphicsMode(m, p);
    else
        drawTextMode(m, phase, p, drawnFrom);
}

}  // namespace

Picture render(const pc::Machine& m, pc::Nanos at) {
    Picture p;
    draw(m, BlinkPhase::at(at), p);
    return p;
}

void renderInto(const pc::Machine& m, pc::Nanos at, Picture& p, const PictureInputs* drawnFrom) {
    draw(m, BlinkPhase::at(at), p, drawnFrom);
}

Picture renderScreenshot(const pc::Machine& m) {
    Picture p;
    draw(m, BlinkPhase{}, p);
    return p;
}

void drawGraphicsMode(const pc::Machine& m, Picture& p) {
    p.width = pc::kGraphicsWidth;
    p.height = pc::kGraphicsHeight;
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    Rgb palette[256];
    // Converting the 256 entries once leaves a single table lookup for each pixel.
    for (int i = 0; i < 256; ++i) palette[i] = dacColour(m, static_cast<std::uint8_t>(i));
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = palette[m.graphicsMemory[i]];
}

}  // namespace render
