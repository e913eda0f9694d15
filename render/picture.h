// The renderer: the machine's memory and palette as the picture a person sees.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/clock.h"
#include "render/colours.h"

namespace pc {
struct Machine;
}

namespace render {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, width * height

    bool operator==(const Picture&) const = default;
};

// The text mode's character cell: 8 columns of glyph, a ninth that the VGA adds, 16 lines.
inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kTextWidth = 80 * kCellWidth;    // 720
inline constexpr int kTextHeight = 25 * kCellHeight;  // 400

// The VGA counts frames for what blinks: the cursor toggles every kCursorFrames, characters with
// attribute bit 7 every kCharacterFrames.
inline constexpr int kCursorFrames = 8;
inline constexpr int kCharacterFrames = 16;

// What blinks on a text screen at a moment.
struct BlinkPhase {
    bool cursorShown = true;
    bool blinkingShown = true;

    static BlinkPhase at(pc::Nanos at);
    bool operator==(const BlinkPhase&) const = default;
};

// What the picture of a moment is made of. Equal inputs give equal pictures, so a front-end can
// tell cheaply that nothing changed since its last frame (the palette, memory, a blink).
struct PictureInputs {
    std::uint8_t mode = 0xFF;
    BlinkPhase phase;  // only what shows: a hidden cursor or no blinking cell leave it fixed
    std::array<std::uint8_t, 4> cursor{};  // column, row, start, end
    std::array<std::uint8_t, 768> dac{};
    std::vector<std::uint8_t> memory;  // the shown part of the mode's video memory

    bool operator==(const PictureInputs&) const = default;
};
PictureInputs pictureInputs(const pc::Machine& m, pc::Nanos at);

// The first moment after `at` at which the picture changes by time alone, as the cursor (with
// `cursor`; a terminal shows its own) or the blinking characters blink; kForever when nothing on
// the screen blinks (a graphic screen, a hidden cursor and no blinking cell).
pc::Nanos nextBlink(const pc::Machine& m, pc::Nanos at, bool cursor);

// The rows of the picture that can differ between a picture drawn from `was` and one drawn from
// `is`, [from, to): all of them, or when only a blink turned, those of the cells that blink.
struct Rows {
    int from = 0, to = 0;
};
Rows changedRows(const pc::Machine& m, const PictureInputs& was, const PictureInputs& is);

// The picture of the current mode as the monitor shows it at emulated time `at`, at its native
// size (720x400 or 320x200, both shown 4:3). Every front-end that shows pixels draws this.
Picture render(const pc::Machine& m, pc::Nanos at);

// As `render`, into `p`, whose storage is reused: what a front-end does at every frame. With
// `drawnFrom`, what `p` was last drawn from, a text screen redraws only the cells that changed
// since (a blinking cursor is one cell).
void renderInto(const pc::Machine& m, pc::Nanos at, Picture& p,
                const PictureInputs* drawnFrom = nullptr);

// The picture for a screenshot: as `render`, with the cursor and blinking characters shown, so
// that a screenshot of a screen does not depend on the millisecond it was taken.
Picture renderScreenshot(const pc::Machine& m);

// Mode 03h: 80x25 cells of 9x16 pixels through the attribute map and the DAC.
void drawTextMode(const pc::Machine& m, BlinkPhase phase, Picture& p,
                  const PictureInputs* drawnFrom = nullptr);
// Mode 13h: the 320x200 picture of the A000 window through the DAC.
void drawGraphicsMode(const pc::Machine& m, Picture& p);

inline Picture renderTextMode(const pc::Machine& m, BlinkPhase phase) {
    Picture p;
    drawTextMode(m, phase, p);
    return p;
}

}  // namespace render
