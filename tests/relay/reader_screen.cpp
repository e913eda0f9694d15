/*
 * Keeps a grid of characters up to date from a terminal's output stream and replies to device
 * attributes questions. Each byte either extends the pending sequence, starts one, is written at
 * the cursor or is dropped. A finished control sequence moves the cursor, clears the grid or adds
 * a reply, which goes back to the caller as the result of feed().
 */
#include "tests/relay/reader_screen.h"

#include <algorithm>
#include <charconv>

namespace relay {

namespace {

constexpr char kEsc = 0x1B;
// What a VT220-class terminal with colours says it is.
constexpr std::string_view kDeviceAttributes = "\x1b[?62;22c";

// The numbers of "12;34", 1 where one is missing.
std::vector<int> numbers(std::string_view params) {
    std::vector<int> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = std::min(params.find(';', from), params.size());
        int n = 1;
        // from_chars leaves `n` alone when there are no digits, so "5;" gives 5 and 1, and empty
        // parameters give a single 1. An explicit 0 stays 0 and is raised by the clamps in
        // control().
        std::from_chars(params.data() + from, params.data() + to, n);
        out.push_back(n);
        if (to == params.size()) return out;
        from = to + 1;
    }
}

bool complete(std::string_view s) {
    if (s.size() < 2) return false;
    if (s[1] == '[') {
        const unsigned char last = static_cast<unsigned char>(s.back());
        // The '[' lies in the range of final bytes itself, so the length has to rule it out.
        return s.size() > 2 && last >= 0x40 && last <= 0x7E;
    }
    // These strings run until BEL or ESC backslash; feed() then discards them whole, so their text
    // never lands in the cells.
    if (s[1] == 'P' || s[1] == ']')
        return s.back() == '\a' || (s.size() > 3 && s.substr(s.size() - 2) == "\x1b\\");
    return true;
}

std::size_t utf8Length(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

}  // namespace

ReaderScreen::ReaderScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), ' ') {}

// What is unfinished stays in `pending_` between calls: a delivery ending in ESC [ 2 clears the
// screen once the next one brings the J.
std::string ReaderScreen::feed(std::string_view bytes) {
    std::string answers;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!pending_.empty()) {
            pending_ += c;
            if (pending_[0] == kEsc) {
                if (!complete(pending_)) continue;
                if (pending_[1] == '[') {
                    const std::string_view s = pending_;
                    // Drops ESC and '[' in front and the final byte behind: of the 8 bytes of ESC
                    // [12;34H, the 5 in "12;34" remain.
                    control(s.back(), s.substr(2, s.size() - 3), answers);
                }
            } else {
                if (pending_.size() < utf8Length(static_cast<unsigned char>(pending_[0]))) continue;
                // One mark for the whole character, however many bytes it has, keeps the columns
                // after it in place.
                put('#');
            }
            pending_.clear();
        } else if (c == kEsc || u >= 0xC0) {
            pending_ = c;
        } else if (u >= 0x20 && u < 0x7F) {
            put(c);
        }
    }
    return answers;
}

void ReaderScreen::control(char final, std::string_view params, std::string& answers) {
    // Parameters proper start with a digit, ':' or ';'. In "?25" the '?' sorts after ';', so the
    // sequence is ignored.
    const bool privateMode = !params.empty() && (params[0] < '0' || params[0] > ';');
    if (privateMode) return;  // modes set and reset: nothing shown
    const std::vector<int> n = numbers(params);
    switch (final) {
        case 'H':
            // Positions count from 1 on the wire and from 0 here. On an 80 by 25 screen, "99;200"
            // ends at row 24, column 79.
            row_ = std::clamp(n[0], 1, rows_) - 1;
            column_ = std::clamp(n.size() > 1 ? n[1] : 1, 1, columns_) - 1;
            break;
        case 'G':
            column_ = std::clamp(n[0], 1, columns_) - 1;
            break;
        case 'J':
            if (params == "2") std::fill(cells_.begin(), cells_.end(), ' ');
            break;
        case 'c':
            // Counted even with answers switched off, so a caller can still see that the program
            // asked.
            ++questions_;
            if (answers_) answers += kDeviceAttributes;
            break;
        default:
            break;
    }
}

void ReaderScreen::put(char c) {
    cells_[static_cast<std::size_t>(row_ * columns_ + column_)] = c;
    if (column_ + 1 < columns_) ++column_;  // no autowrap: the last column is written over
}

std::string ReaderScreen::text() const {
    std::string out;
    for (int row = 0; row < rows_; ++row) {
        out.append(cells_.data() + row * columns_, static_cast<std::size_t>(columns_));
        // The line end keeps shows() from finding a text that runs from one row into the next.
        out += '\n';
    }
    return out;
}

}  // namespace relay
