// The window's CPU scaling (built only with the window).
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include "frontends/window/scaler.h"

namespace {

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

TEST(WindowScaler, OnlyTheRowsBehindAChangeAreRedoneAndTheyMatchAFullScale) {
    const Layout l = frontends::layOut(720, 400, 720, 540);
    render::Picture p = picture(720, 400, 40);
    Scaler s;
    s.setLayout(720, 400, l);
    const Scaler::Rows first = s.update(p);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.last, 540);
    EXPECT_EQ(s.update(p).last - s.update(p).first, 0);  // nothing changed

    for (int x = 0; x < 9; ++x) p.pixels[static_cast<std::size_t>(399) * 720 + x] = {255, 0, 0};
    const Scaler::Rows cursor = s.update(p);
    EXPECT_GE(cursor.first, 530);
    EXPECT_EQ(cursor.last, 540);

    Scaler fresh;
    fresh.setLayout(720, 400, l);
    fresh.update(p);
    EXPECT_EQ(box(s), box(fresh));
}

#endif
