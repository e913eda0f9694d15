// A slot's thumbnail: what the renderer's picture comes to at a quarter of the text screen, and
// where the window's menu shows it (the terminal's menu has no room for it).
#include "frontends/common/thumbnail.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontends/common/menu.h"
#include "frontends/common/overlay.h"
#include "pc/machine.h"

namespace {

using render::Rgb;

Rgb at(const render::Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

// Each pixel is the average of those it covers: a text screen's 9x16 cells come to 2.25x4, a
// graphic screen's 320x200 to 180x100 with no pixel of one half bleeding into the other.
TEST(Thumbnail, EachPixelIsTheAverageOfThePictureItCovers) {
    pc::Machine text;
    for (int cell = 0; cell < pc::kTextCells; ++cell) {
        text.textMemory[2 * cell] = ' ';
        text.textMemory[2 * cell + 1] = 0x70;  // grey ground
    }
    const render::Picture grey = frontends::thumbnailOf(text);
    ASSERT_EQ(grey.width, frontends::kThumbnailWidth);
    ASSERT_EQ(grey.height, frontends::kThumbnailHeight);
    EXPECT_EQ(at(grey, 0, 0), (Rgb{170, 170, 170}));
    EXPECT_EQ(at(grey, 179, 99), (Rgb{170, 170, 170}));

    pc::Machine graphic;
    graphic.mode = pc::kModeGraphics;
    for (int i = 0; i < 9; ++i) graphic.dac.rgb[static_cast<std::size_t>(i)] = 0;
    graphic.dac.rgb[3 * 1] = 63;      // colour 1 red
    graphic.dac.rgb[3 * 2 + 2] = 63;  // colour 2 blue
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) graphic.graphicsMemory[y * 320 + x] = y < 100 ? 1 : 2;
    graphic.graphicsMemory[0] = 0;  // one black pixel of 1.78x2 in the first of the thumbnail
    const render::Picture halves = frontends::thumbnailOf(graphic);
    EXPECT_EQ(at(halves, 90, 49), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(halves, 90, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(halves, 0, 0), (Rgb{128, 0, 0}));  // 1 black of the 2 pixels it covers
}

frontends::menu::View loadPage(std::size_t lines) {
    std::vector<frontends::menu::Slot> slots(lines);
    for (std::size_t i = 0; i < lines; ++i)
        slots[i] = {"",
                    "24.12. 22:14",
                    1,
                    "VEZENI",
                    "0:01:0" + std::to_string(i % 10),
                    false,
                    "save-000" + std::to_string(i) + ".png"};
    frontends::menu::Menu menu({}, slots, frontends::menu::Menu::Page::Load);
    return menu.view();
}

// The thumbnail of the chosen slot is drawn in the box, under its lines and above its help, at the
// picture's own pixels; without one (an older save) the box keeps its size, and a long list
// scrolls to leave the room. The terminal's box has no room for it.
TEST(Thumbnail, TheWindowsMenuShowsTheChosenSlotsUnderTheList) {
    render::Picture small;
    small.width = frontends::kThumbnailWidth;
    small.height = frontends::kThumbnailHeight;
    small.pixels.assign(static_cast<std::size_t>(small.width) * small.height, Rgb{1, 2, 3});
    const auto picture = std::make_shared<const render::Picture>(small);
    for (const std::size_t lines : {std::size_t{2}, std::size_t{20}}) {
        const frontends::menu::View v = loadPage(lines);
        ASSERT_TRUE(v.aboutSlots);
        EXPECT_EQ(v.picture, "save-0000.png");
        const frontends::Overlay with = frontends::overlayOf(&v, "", 24, true, picture);
        const frontends::Overlay without = frontends::overlayOf(&v, "", 24, true, nullptr);
        const frontends::Overlay terminal = frontends::overlayOf(&v, "", 24);
        EXPECT_EQ(with.cells, without.cells) << lines;
        ASSERT_EQ(with.picture, picture);
        EXPECT_FALSE(terminal.picture);
        // The box's rows: in the terminal, the picture's fewer.
        auto rows = [](const frontends::Overlay& o) {
            int n = 0;
            for (int r = 0; r < frontends::kOverlayRows; ++r)
                n += o.cells[static_cast<std::size_t>(r * frontends::kOverlayColumns + 40)] ? 1 : 0;
            return n;
        };
        EXPECT_LT(rows(terminal), rows(with)) << lines;
        EXPECT_LE(rows(with), frontends::kOverlayRows) << lines;

        render::Picture screen;
        screen.width = render::kTextWidth;
        screen.height = render::kTextHeight;
        screen.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, Rgb{9, 9, 9});
        frontends::drawOverlay(with, screen);
        const int left = with.pictureLeft, top = with.pictureTop;
        EXPECT_EQ(at(screen, left, top), (Rgb{1, 2, 3})) << lines;
        EXPECT_EQ(at(screen, left + 179, top + 99), (Rgb{1, 2, 3})) << lines;
        EXPECT_NE(at(screen, left - 1, top), (Rgb{1, 2, 3})) << lines;
        // Inside the box, clear of its lines: the cells it covers are the box's blank inside.
        const int column = left / render::kCellWidth, firstRow = top / render::kCellHeight,
                  lastRow = (top + 99) / render::kCellHeight;
        for (int r = firstRow; r <= lastRow; ++r) {
            const auto& c =
                with.cells[static_cast<std::size_t>(r * frontends::kOverlayColumns + column)];
            ASSERT_TRUE(c) << lines << " row " << r;
            EXPECT_EQ(c->code, ' ') << lines << " row " << r;
        }
        const auto& below = with.cells[static_cast<std::size_t>(
            (lastRow + 1) * frontends::kOverlayColumns + column)];
        ASSERT_TRUE(below);
        EXPECT_EQ(below->code, ' ');  // a margin, then the help line
    }
}

}  // namespace
