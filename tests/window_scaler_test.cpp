// The window's CPU scaling (built only with the window).
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include "frontends/window/scaler.h"

namespace {

using frontends::Box;
using frontends::Layout;
using frontends::Scaler;

std::vector<Scaler::Pixel> box(const Scaler& s) {
    std::vector<Scaler::Pixel> all;
    for (int y = 0; y < s.height(); ++y) all.insert(all.end(), s.row(y), s.row(y) + s.width());
    return all;
}

render::Picture picture(int w, int h, std::uint8_t level = 0) {
    return {w, h, std::vector<render::Rgb>(static_cast<std::size_t>(w) * h, {level, level, level})};
}

}  // namespace

TEST(WindowScaler, AWholeScaleIsSharp) {
    render::Picture p = picture(2, 1);
    p.pixels[1] = {255, 0, 0};
    Scaler s;
    s.setLayout(2, 1, Layout{{0, 0, 6, 3}, 6, 3});
    s.update(p);
    const std::vector<Scaler::Pixel> row = {0, 0, 0, 0xFF0000, 0xFF0000, 0xFF0000};
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::vector<Scaler::Pixel>(s.row(y), s.row(y) + 6), row) << "row " << y;
}

TEST(WindowScaler, TheSmoothStepBlendsBetweenWholeScaledPixels) {
    render::Picture p = picture(1, 2);
    p.pixels[1] = {255, 255, 255};
    Scaler s;
    s.setLayout(1, 2, Layout{{0, 0, 1, 3}, 1, 2});  // 2 rows stretched over 3
    s.update(p);
    EXPECT_EQ(*s.row(0), 0x000000u);
    EXPECT_EQ(*s.row(1), 0x7F7F7Fu);  // halfway
    EXPECT_EQ(*s.row(2), 0xFFFFFFu);
}

// A box smaller than the picture skips some of its columns and rows: a change in those alone
// redoes nothing, and the box is still the one a full scale makes.
TEST(WindowScaler, AChangeNoPixelOfASmallBoxSamplesRedoesNothing) {
    struct Case {
        int boxWidth, boxHeight;
        int x, y, w, h;  // the change, in the picture
    };
    for (const Case c :
         {Case{200, 150, 0, 0, 1, 400}, Case{200, 150, 0, 2, 720, 1}, Case{200, 150, 0, 1, 1, 1}}) {
        const Layout l = frontends::layOut(720, 400, c.boxWidth, c.boxHeight);
        render::Picture p = picture(720, 400);
        Scaler s;
        s.setLayout(720, 400, l);
        s.update(p);
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
                p.pixels[static_cast<std::size_t>(y) * 720 + x] = {255, 255, 255};
        const Box changed = s.update(p);
        EXPECT_EQ(changed, Box{}) << c.boxWidth << "x" << c.boxHeight << " at " << c.x << ","
                                  << c.y;
        Scaler fresh;
        fresh.setLayout(720, 400, l);
        fresh.update(p);
        EXPECT_EQ(box(s), box(fresh)) << c.boxWidth << "x" << c.boxHeight;
    }
}

TEST(WindowScaler, OnlyTheRectangleBehindAChangeIsRedoneAndItMatchesAFullScale) {
    const Layout l = frontends::layOut(720, 400, 720, 540);
    render::Picture p = picture(720, 400, 40);
    Scaler s;
    s.setLayout(720, 400, l);
    EXPECT_EQ(s.update(p), (Box{0, 0, 720, 540}));
    EXPECT_EQ(s.update(p).w, 0);  // nothing changed

    auto paint = [&](int x0, int y0, int w, int h, render::Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) p.pixels[static_cast<std::size_t>(y) * 720 + x] = c;
    };
    // A cursor in the last cell of the bottom row: a few pixels around its 9x3, 1.35 times taller.
    paint(711, 397, 9, 3, {255, 0, 0});
    const Box cursor = s.update(p);
    EXPECT_EQ(cursor.x + cursor.w, 720);
    EXPECT_LE(cursor.w, 10);
    EXPECT_EQ(cursor.y + cursor.h, 540);
    EXPECT_LE(cursor.h, 6);

    // Changes far apart: one rectangle around both.
    paint(0, 0, 1, 1, {0, 255, 0});
    paint(400, 200, 1, 1, {0, 0, 255});
    const Box both = s.update(p);
    EXPECT_EQ(both.x, 0);
    EXPECT_EQ(both.y, 0);
    EXPECT_GE(both.x + both.w, 400);
    EXPECT_LE(both.x + both.w, 402);
    EXPECT_GE(both.y + both.h, 270);
    EXPECT_LE(both.y + both.h, 272);

    Scaler fresh;
    fresh.setLayout(720, 400, l);
    fresh.update(p);
    EXPECT_EQ(box(s), box(fresh));
}

#endif
