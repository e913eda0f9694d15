// What the terminal should show: the emulated screen laid out in terminal cells.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/tty/tty.h"
#include "pc/clock.h"
#include "render/colours.h"

namespace pc {
struct Machine;
}

namespace frontends::terminal {

// A cell as the terminal shows it: a glyph of the PC's character set in two colours.
struct Cell {
    std::uint8_t code = ' ';
    render::Rgb fg{170, 170, 170};
    render::Rgb bg{0, 0, 0};
    bool operator==(const Cell&) const = default;
};

struct Frame {
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;  // row-major
    int cursorColumn = 0;
    int cursorRow = 0;
    bool cursorVisible = false;

    Cell& at(int column, int row) {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
    const Cell& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

// The smallest terminal the game plays in: 80 columns, and 24 rows (the 25th of the screen is
// then scrolled into view when the cursor is there).
inline constexpr tty::Size kMinimumSize{80, 24};

bool tooSmall(tty::Size s);

// The frame for a terminal of `size`: text mode cell for cell (80x25 at most); mode 13h in
// half-block cells at 4:3 (one colour a cell unless `utf8`, 320x100 cells at most) with the words
// written over the picture as text; a terminal below kMinimumSize a message saying so. `at` is the
// emulated moment shown, which sets the blink phase of characters with attribute bit 7.
Frame composeFrame(const pc::Machine& m, tty::Size size, bool utf8, pc::Nanos at);

}  // namespace frontends::terminal
