#include "frontends/terminal/frame_encoder.h"

#include "render/cp437.h"

namespace frontends::terminal {

namespace {

// Cells left alone in a row cost less to send again than a move over them, up to a few.
constexpr int kMaxSkipResent = 3;

// A blank shows no foreground: a change of it alone need not be sent.
bool blank(std::uint8_t code) {
    return code == ' ' || code == 0 || code == 255;
}

bool looksTheSame(const Cell& a, const Cell& b) {
    return a.code == b.code && a.bg == b.bg && (blank(a.code) || a.fg == b.fg);
}

}  // namespace

void FrameEncoder::moveTo(std::string& out, int column, int row) {
    if (row == row_ && column == column_) return;
    if (row == row_ && column > column_ && column_ >= 0 && column - column_ <= kMaxSkipResent) {
        for (int c = column_; c < column; ++c) put(out, last_.at(c, row));
        return;
    }
    if (row == row_ && column_ >= 0)
        out += "\x1b[" + std::to_string(originColumn_ + column + 1) + "G";
    else
        out += "\x1b[" + std::to_string(originRow_ + row + 1) + ";" +
               std::to_string(originColumn_ + column + 1) + "H";
    column_ = column;
    row_ = row;
}

void FrameEncoder::put(std::string& out, const Cell& c) {
    const std::string fg = blank(c.code) && !fg_.empty() ? fg_ : sgrColour(mode_, c.fg, false);
    const std::string bg = sgrColour(mode_, c.bg, true);
    if (fg != fg_ || bg != bg_) {
        out += "\x1b[";
        if (fg_.empty() || bg_.empty()) out += "0;";
        if (fg != fg_) out += fg;
        if (fg != fg_ && bg != bg_) out += ';';
        if (bg != bg_) out += bg;
        out += 'm';
        fg_ = fg;
        bg_ = bg;
    }
    // The glyph tables hold no control character: no code of the screen can send one.
    if (utf8_)
        out += render::cp437ToUtf8(c.code);
    else
        out += render::cp437ToAscii(c.code);
    // With autowrap off the cursor stays in the last column; a move there is always sent.
    column_ = column_ + 1 < last_.columns ? column_ + 1 : -1;
}

std::string FrameEncoder::encode(const Frame& wanted) {
    Frame next = wanted;
    if (mode_ != ColourMode::TrueColour) {
        for (Cell& c : next.cells) {
            c.fg = shownAs(mode_, c.fg);
            c.bg = shownAs(mode_, c.bg);
        }
    }
    std::string out;
    const bool whole = !valid_ || next.columns != last_.columns || next.rows != last_.rows;
    if (whole) {
        out += "\x1b[0m\x1b[2J";
        fg_.clear();
        bg_.clear();
        column_ = row_ = -1;
    }
    // The cursor stays hidden while cells are drawn, so it does not flicker across the screen.
    if (cursorShown_) {
        out += "\x1b[?25l";
        cursorShown_ = false;
    }
    const std::size_t quiet = out.size();
    Frame previous = std::move(last_);
    last_ = next;
    for (int row = 0; row < next.rows; ++row) {
        for (int column = 0; column < next.columns; ++column) {
            const Cell& c = next.at(column, row);
            if (!whole && looksTheSame(previous.at(column, row), c)) continue;
            moveTo(out, column, row);
            put(out, c);
        }
    }
    valid_ = true;
    const bool drew = out.size() > quiet;
    if (next.cursorVisible) {
        if (drew || next.cursorColumn != previous.cursorColumn ||
            next.cursorRow != previous.cursorRow)
            moveTo(out, next.cursorColumn, next.cursorRow);
        out += "\x1b[?25h";
        cursorShown_ = true;
    }
    // Nothing changed: nothing sent, not even the cursor's hide and show.
    if (!whole && !drew && next.cursorVisible == previous.cursorVisible &&
        next.cursorColumn == previous.cursorColumn && next.cursorRow == previous.cursorRow)
        return {};
    return out;
}

}  // namespace frontends::terminal
