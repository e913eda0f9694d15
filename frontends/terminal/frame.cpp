#include "frontends/terminal/frame.h"

#include <algorithm>
#include <string>

#include "pc/machine.h"
#include "render/box_average.h"
#include "render/picture.h"

namespace frontends::terminal {

namespace {

constexpr render::Rgb kBlack{0, 0, 0};
// The half block whose upper half shows the foreground colour.
constexpr std::uint8_t kUpperHalfBlock = 0xDF;

void composeText(const pc::Machine& m, Frame& f, pc::Nanos at) {
    // With 24 rows the screen's 25th row comes into view when the cursor is on it.
    const int shown = std::min(f.rows, pc::kTextRows);
    const int top = m.cursor.row >= shown ? m.cursor.row - shown + 1 : 0;
    const bool off = !render::BlinkPhase::at(at).blinkingShown;
    for (int row = 0; row < shown; ++row) {
        for (int column = 0; column < pc::kTextColumns; ++column) {
            const int cell = (top + row) * pc::kTextColumns + column;
            const std::uint8_t a = m.textAttribute(cell);
            Cell& c = f.at(column, row);
            c.code = m.textChar(cell);
            c.bg = render::textColour(m, (a >> 4) & 7);
            c.fg = (a & 0x80) && off ? c.bg : render::textColour(m, a & 15);
        }
    }
    f.cursorVisible = !m.cursorHidden() && m.cursor.row - top < shown;
    f.cursorColumn = m.cursor.column;
    f.cursorRow = m.cursor.row - top;
}

void composeGraphics(const pc::Machine& m, Frame& f, bool utf8) {
    // Half-block cells are about square; a picture 4:3 wide is 8/3 cells wide per cell high.
    int height = f.rows;
    int width = height * 8 / 3;
    if (width > f.columns) {
        width = f.columns;
        height = width * 3 / 8;
    }
    const int left = (f.columns - width) / 2;
    const int top = (f.rows - height) / 2;
    render::Picture p;
    render::drawGraphicsMode(m, p);
    auto span = [](int i, int cells, int pixels) {
        const int from = i * pixels / cells;
        return std::pair{from, std::max(from + 1, (i + 1) * pixels / cells)};
    };
    for (int row = 0; row < height; ++row) {
        const auto [upper0, upper1] = span(2 * row, 2 * height, p.height);
        const auto [lower0, lower1] = span(2 * row + 1, 2 * height, p.height);
        for (int column = 0; column < width; ++column) {
            const auto [x0, x1] = span(column, width, p.width);
            const render::Rgb upper = render::boxAverage(p, x0, x1, upper0, upper1);
            const render::Rgb lower = render::boxAverage(p, x0, x1, lower0, lower1);
            Cell& c = f.at(left + column, top + row);
            if (upper == lower) {
                c = {' ', upper, upper};  // one colour: a blank is cheaper to send
            } else if (utf8) {
                c = {kUpperHalfBlock, upper, lower};
            } else {
                const render::Rgb both = {static_cast<std::uint8_t>((upper.r + lower.r) / 2),
                                          static_cast<std::uint8_t>((upper.g + lower.g) / 2),
                                          static_cast<std::uint8_t>((upper.b + lower.b) / 2)};
                c = {' ', both, both};
            }
        }
    }
    // The words written over the picture stay words: each run of them as terminal text where
    // its first letter lies.
    const render::Rgb ink = render::dacColour(m, pc::kGraphicsTextColour);
    const render::Rgb paper = render::dacColour(m, 0);
    for (int r = 0; r < pc::kTextRows; ++r) {
        const int row = top + (2 * r + 1) * height / (2 * pc::kTextRows);
        int column = -1;
        for (int gc = 0; gc < pc::kGraphicsColumns; ++gc) {
            const std::uint8_t code = m.graphicsText[r * pc::kGraphicsColumns + gc];
            if (code == 0) {
                column = -1;
                continue;
            }
            if (column < 0) column = left + (2 * gc + 1) * width / (2 * pc::kGraphicsColumns);
            if (column < f.columns) f.at(column++, row) = {code, ink, paper};
        }
    }
}

void composeTooSmall(Frame& f, tty::Size size) {
    const std::string lines[] = {
        "ZARN 2 needs a terminal of at least " + std::to_string(kMinimumSize.columns) + "x" +
            std::to_string(kMinimumSize.rows) + ";",
        "this one is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) + ".",
        "Make it larger and the game goes on.",
    };
    for (int i = 0; i < 3 && i < f.rows; ++i) {
        const std::string& s = lines[i];
        for (int c = 0; c < static_cast<int>(s.size()) && c < f.columns; ++c)
            f.at(c, i).code = static_cast<std::uint8_t>(s[c]);
    }
}

}  // namespace

bool tooSmall(tty::Size s) {
    return s.columns < kMinimumSize.columns || s.rows < kMinimumSize.rows;
}

Frame composeFrame(const pc::Machine& m, tty::Size size, bool utf8, pc::Nanos at) {
    // The frame is no larger than what it shows, whatever size the terminal reports (a terminal
    // that says it is 46341x46341 would otherwise cost two thousand million cells, and overflow):
    // the 80x25 text screen, or the 320x200 picture at a cell per pixel column and two per row.
    const bool graphics = m.mode == pc::kModeGraphics && !tooSmall(size);
    const int maxColumns = graphics ? pc::kGraphicsWidth : pc::kTextColumns;
    const int maxRows = graphics ? pc::kGraphicsHeight / 2 : pc::kTextRows;
    Frame f;
    f.columns = std::clamp(size.columns, 0, maxColumns);
    f.rows = std::clamp(size.rows, 0, maxRows);
    f.cells.assign(static_cast<std::size_t>(f.columns) * static_cast<std::size_t>(f.rows),
                   Cell{' ', kBlack, kBlack});
    if (tooSmall(size)) {
        for (Cell& c : f.cells) c.fg = {170, 170, 170};
        composeTooSmall(f, size);
    } else if (graphics) {
        composeGraphics(m, f, utf8);
    } else {
        composeText(m, f, at);
    }
    return f;
}

}  // namespace frontends::terminal
