/*
 * Lays a menu box, a thumbnail and a one-line notice over the game's screen. overlayOf fills a
 * grid of character cells, the menu first and the notice after it, so the notice wins where they
 * meet. drawOverlay later paints the cells that were set into the picture, scaled to text-screen
 * size, and leaves the game visible through the others. Notices decides which line is shown at a
 * given real time and when it lapses, and noticeRow finds the row where it hides the least.
 */
#include "frontends/common/overlay.h"

#include <algorithm>

#include "frontends/common/realtime_clock.h"
#include "frontends/common/thumbnail.h"
#include "pc/machine.h"
#include "pc/palettes.h"
#include "pc/rom_font.h"

namespace frontends {

namespace {

// The game's own look: grey on black, the title white, the chosen line in the highlight colours
// (black on grey), what cannot be chosen dark grey.
constexpr std::uint8_t kPlain = 0x07, kTitle = 0x0F, kChosen = 0x70, kOff = 0x08;
// Double-line frame codes of the PC character set. They lie in 0xC0 to 0xDF, except the vertical
// bar, so drawOverlay carries them into the ninth column and the horizontal edges join up.
constexpr std::uint8_t kCornerTopLeft = 0xC9, kCornerTopRight = 0xBB, kCornerBottomLeft = 0xC8,
                       kCornerBottomRight = 0xBC, kHorizontal = 0xCD, kVertical = 0xBA;
constexpr int kMostLines = 15;
// With a thumbnail under them: its rows (a margin above and below), and the lines that leave
// room for them in the box's 6 rows of frame, title and help.
constexpr int kPictureRows = (kThumbnailHeight + render::kCellHeight - 1) / render::kCellHeight + 1;
constexpr int kMostLinesOverAPicture = kOverlayRows - 6 - kPictureRows;
constexpr int kPictureColumns = kThumbnailWidth / render::kCellWidth + 2;

// Cells outside the grid are dropped, so callers need not clip. Clearing `empty` here matters:
// drawOverlay returns at once while it is set.
void put(Overlay& o, int column, int row, std::uint8_t code, std::uint8_t attribute) {
    if (column < 0 || column >= kOverlayColumns || row < 0 || row >= kOverlayRows) return;
    o.cells[static_cast<std::size_t>(row * kOverlayColumns + column)] =
        OverlayCell{code, attribute};
    o.empty = false;
}

// Fills exactly `width` cells: longer text is cut, shorter text padded with blanks, so the
// attribute's background covers the whole stretch.
void write(Overlay& o, int column, int row, const std::string& text, int width,
           std::uint8_t attribute) {
    for (int i = 0; i < width; ++i) {
        const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
        put(o, column + i, row, static_cast<std::uint8_t>(c), attribute);
    }
}

std::string numbered(const menu::View& v, std::size_t i) {
    // The first ten lines get the digits 1 to 9 and then 0 (i = 9 gives "0. "); later ones get
    // three blanks, which keeps their text aligned.
    return (i < 10 ? std::to_string((i + 1) % 10) + ". " : "   ") + v.lines[i].text;
}

void drawMenu(Overlay& o, const menu::View& v, bool pictures,
              std::shared_ptr<const render::Picture> picture) {
    // Room for a picture depends on the menu alone, not on whether `picture` is there, so the box
    // keeps its layout when a slot has none.
    const bool withPicture = pictures && v.aboutSlots;
    const int count = static_cast<int>(v.lines.size());
    // A long list scrolls so that the chosen line stays in view.
    const int shown = std::min(count, withPicture ? kMostLinesOverAPicture : kMostLines);
    const int first = std::clamp(v.selected - shown / 2, 0, std::max(0, count - shown));
    std::size_t text = std::max(v.title.size(), v.help.size()), chord = 0;
    for (std::size_t i = 0; i < v.lines.size(); ++i) {
        text = std::max(text, numbered(v, i).size());
        chord = std::max(chord, v.lines[i].chord.size());
    }
    // Widest text, widest chord, two columns between them and two of margin: text 20 and chord 5
    // under a short title make 29. The result is capped to leave four columns of the screen free,
    // but never falls below the thumbnail's width.
    const int inner =
        std::max(withPicture ? kPictureColumns : 0,
                 std::min<int>(kOverlayColumns - 4,
                               static_cast<int>(std::max(text, v.title.size() + chord)) +
                                   (chord ? static_cast<int>(chord) + 2 : 0) + 2));
    // The six extra rows are two of frame, the title, the help and a blank row on either side of
    // the list.
    const int width = inner + 2, height = shown + 6 + (withPicture ? kPictureRows : 0);
    const int left = (kOverlayColumns - width) / 2, top = (kOverlayRows - height) / 2;
    for (int row = 0; row < height; ++row) {
        const bool edge = row == 0 || row == height - 1;
        for (int column = 0; column < width; ++column) {
            const bool side = column == 0 || column == width - 1;
            std::uint8_t code = edge ? kHorizontal : side ? kVertical : ' ';
            if (edge && side)
                code = row == 0 ? (column == 0 ? kCornerTopLeft : kCornerTopRight)
                                : (column == 0 ? kCornerBottomLeft : kCornerBottomRight);
            put(o, left + column, top + row, code, kPlain);
        }
    }
    write(o, left + 2, top + 1, v.title, inner - 2, kTitle);
    for (int r = 0; r < shown; ++r) {
        const std::size_t i = static_cast<std::size_t>(first + r);
        const menu::Line& l = v.lines[i];
        const std::uint8_t a = static_cast<int>(i) == v.selected ? kChosen
                               : l.enabled                       ? kPlain
                                                                 : kOff;
        // Appended rather than " " + numbered(...): GCC 12 at -O3 warns falsely of -Wrestrict
        // in the operator+ that inserts at the front.
        std::string line(1, ' ');
        line += numbered(v, i);
        const int room = inner - 1;
        if (!l.chord.empty()) {
            const int pad = room - static_cast<int>(line.size() + l.chord.size()) - 1;
            line += std::string(static_cast<std::size_t>(std::max(1, pad)), ' ') + l.chord;
        }
        write(o, left + 1, top + 3 + r, line, room, a);
    }
    // 0x08 | 0x07 is 0x0F, so the help is drawn in the title's white.
    write(o, left + 2, top + height - 2, v.help, inner - 2, kOff | 0x07);
    if (withPicture && picture) {
        o.picture = std::move(picture);
        // In pixels of the text-size picture, centred in the box and in the rows kept free below
        // the list. `picture` has been moved from, so the size is read through o.picture.
        o.pictureLeft =
            left * render::kCellWidth + (width * render::kCellWidth - o.picture->width) / 2;
        o.pictureTop = (top + 3 + shown) * render::kCellHeight +
                       (kPictureRows * render::kCellHeight - o.picture->height) / 2;
    }
}

void drawPicture(const Overlay& o, render::Picture& p) {
    const render::Picture& small = *o.picture;
    for (int y = 0; y < small.height; ++y) {
        // Pixels off the picture are skipped one by one. The offsets fit only a picture already at
        // text size, which drawOverlay sees to.
        const int py = o.pictureTop + y;
        if (py < 0 || py >= p.height) continue;
        for (int x = 0; x < small.width; ++x) {
            const int px = o.pictureLeft + x;
            if (px < 0 || px >= p.width) continue;
            p.pixels[static_cast<std::size_t>(py) * p.width + px] =
                small.pixels[static_cast<std::size_t>(y) * small.width + x];
        }
    }
}

}  // namespace

void Notices::tell(const std::string& line, pc::Nanos realNow) {
    notice_ = line;
    toldAt_ = realNow;
}

std::string Notices::shown(pc::Nanos realNow) const {
    // A speed line outranks everything, then a notice still within its time, then the hint. At
    // exactly kNoticeTime the notice is already gone, which goesAt matches by asking for left > 0.
    if (!speed_.empty()) return speed_;
    return !notice_.empty() && realNow - toldAt_ < Presenter::kNoticeTime ? notice_ : hint_;
}

pc::Nanos Notices::goesAt(pc::Nanos at, pc::Nanos realNow) const {
    // The time left is measured on the real clock and then added to `at`, so the answer is on the
    // same clock as `at`.
    const pc::Nanos left = toldAt_ + Presenter::kNoticeTime - realNow;
    return !notice_.empty() && left > 0 ? at + left : pc::kForever;
}

int noticeRow(const pc::Machine& m) {
    if (m.mode != pc::kModeText) return kOverlayRows - 1;
    auto blank = [&](int row) {
        for (int c = 0; c < pc::kTextColumns; ++c) {
            const std::uint8_t code = m.textChar(row * pc::kTextColumns + c);
            // Code 0 counts as blank like a space; colours are not looked at.
            if (code != ' ' && code != 0) return false;
        }
        return true;
    };
    if (blank(kOverlayRows - 1)) return kOverlayRows - 1;
    // With text on both the bottom and the top row the notice covers the bottom one.
    return blank(0) ? 0 : kOverlayRows - 1;
}

Overlay overlayOf(const menu::View* view, const std::string& notice, int bandRow, bool pictures,
                  std::shared_ptr<const render::Picture> picture) {
    Overlay o;
    if (view) drawMenu(o, *view, pictures, std::move(picture));
    if (!notice.empty()) {
        std::string line = " " + notice;
        // Three characters are given up for the dots, so a cut line fills the row exactly.
        if (line.size() > kOverlayColumns) line = line.substr(0, kOverlayColumns - 3) + "...";
        write(o, 0, bandRow, line, kOverlayColumns, kChosen);
    }
    return o;
}

render::Rgb overlayColour(int colour) {
    static const std::array<std::uint8_t, 768> palette = pc::textModePalette();
    // Each palette entry has three levels, so entry 20 starts at byte 60.
    const std::size_t i = pc::textColourDacIndex(colour) * std::size_t{3};
    return {render::dacLevelTo8(palette[i]), render::dacLevelTo8(palette[i + 1]),
            render::dacLevelTo8(palette[i + 2])};
}

void drawOverlay(const Overlay& o, render::Picture& p) {
    if (o.empty) return;
    // Cells and thumbnail are placed in text-screen pixels, so any other size is first stretched
    // by nearest pixel: at half the height each source row is read twice. The caller's picture is
    // replaced and keeps the new size.
    if (p.width != render::kTextWidth || p.height != render::kTextHeight) {
        render::Picture big;
        big.width = render::kTextWidth;
        big.height = render::kTextHeight;
        big.pixels.resize(static_cast<std::size_t>(big.width) * big.height);
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                big.pixels[static_cast<std::size_t>(y * big.width + x)] =
                    p.pixels[static_cast<std::size_t>((y * p.height / big.height) * p.width +
                                                      x * p.width / big.width)];
        p = std::move(big);
    }
    for (int cell = 0; cell < kOverlayColumns * kOverlayRows; ++cell) {
        const std::optional<OverlayCell>& c = o.cells[static_cast<std::size_t>(cell)];
        if (!c) continue;
        // The low four bits are the foreground and the next three the background: 0x70 gives
        // colour 0 on 7. The top bit is ignored.
        const render::Rgb fg = overlayColour(c->attribute & 15);
        const render::Rgb bg = overlayColour((c->attribute >> 4) & 7);
        const std::uint8_t* glyph = &pc::kRomFont8x16[c->code * render::kCellHeight];
        const int x0 = (cell % kOverlayColumns) * render::kCellWidth;
        const int y0 = (cell / kOverlayColumns) * render::kCellHeight;
        for (int y = 0; y < render::kCellHeight; ++y) {
            render::Rgb* row = &p.pixels[static_cast<std::size_t>((y0 + y) * p.width + x0)];
            for (int x = 0; x < render::kCellWidth; ++x) {
                // The ninth column repeats the eighth for the line-drawing codes, as the VGA does.
                const int bit = x < 8 ? x : (c->code >= 0xC0 && c->code <= 0xDF ? 7 : -1);
                // Bit 0 is the leftmost pixel, mask 0x80; -1 marks a ninth column that stays
                // background.
                row[x] = bit >= 0 && (glyph[y] & (0x80 >> bit)) ? fg : bg;
            }
        }
    }
    // The thumbnail comes last, since the box's blank cells would otherwise paint over it.
    if (o.picture) drawPicture(o, p);
}

}  // namespace frontends
