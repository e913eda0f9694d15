/*
 * Plays two scenes on scripted keys and checks what the machine showed. runScene keeps a copy of
 * the machine at each key read, numbered from 1; read(n) looks into those copies and throws for a
 * number never reached, while run->m is the machine as the scene left it.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene_keys.h"
#include "scenes/uvod.h"
#include "scenes_support.h"

using scene_testing::dacEntry;
using scene_testing::filledRows;
using scene_testing::pixel;
using scene_testing::row;
using scene_testing::runScene;
using scene_testing::textAttr;
using Rgb = std::array<std::uint8_t, 3>;

TEST(Story, SixKeysThroughFourScreensTheTunnelAndTheArrival) {
    auto run = runScene(zarn::uvedeni_do_deje, scene_keys::story);
    ASSERT_FALSE(run->outcome.inputExhausted);
    ASSERT_EQ(run->host->reads(), 6);
    // No line is long enough to wrap onto a second row.
    const struct {
        int read;
        // filledRows turns negative when text stands below a gap, so an equal count also proves
        // the rows unbroken.
        int lines;
    } screens[] = {{1, 9}, {2, 3}, {3, 2}, {4, 2}, {6, 1}};
    for (const auto& s : screens) {
        EXPECT_EQ(run->read(s.read).mode, 0x03) << "read " << s.read;
        EXPECT_EQ(filledRows(run->read(s.read)), s.lines) << "read " << s.read;
    }
    EXPECT_EQ(row(run->read(1), 8), "od katedry ozval medovy hlas profesorky:");
    EXPECT_NE(row(run->read(2), 1).find("uprel predstirane zaujaty pohled"), std::string::npos);
    EXPECT_NE(row(run->read(2), 2).find("X. Y."), std::string::npos);
    const pc::Machine& wish = run->read(3);
    // Seven backslash pairs and a plain space: they match the seven cells of attribute 0x70 and
    // the 0x07 cell after them.
    EXPECT_EQ(row(wish, 2).substr(0, 15), "\\T\\a\\k\\ \\m\\o\\c ");
    for (int column = 1; column <= 7; ++column) EXPECT_EQ(textAttr(wish, column, 2), 0x70);
    EXPECT_EQ(textAttr(wish, 8, 2), 0x07);
    EXPECT_EQ(row(run->read(6), 1),
              "Kolem tebe se zhmotnila jina realita. A nebyla zrovna prizniva.");
    EXPECT_EQ(run->m.mode, 0x03);
}

TEST(Tunnel, RingsAroundTheCentreInFourBlueRamps) {
    auto run = runScene(zarn::tunel, "x");
    ASSERT_EQ(run->host->reads(), 1);
    const pc::Machine& m = run->read(1);
    ASSERT_EQ(m.mode, 0x13);
    const int centre = pixel(m, 160, 120);  // distance 0: noise -15 to 14
    // A pixel is a byte, so negative noise wraps: -15 is stored as 241.
    EXPECT_TRUE(centre >= 241 || centre <= 14) << centre;
    EXPECT_GE(pixel(m, 0, 0), 185);  // distance 200
    EXPECT_LE(pixel(m, 0, 0), 214);
    EXPECT_GE(pixel(m, 319, 199), 163);  // distance 178
    EXPECT_LE(pixel(m, 319, 199), 192);
    // The key is read after one rotation step: entry k has the blue of k - 1.
    EXPECT_EQ(dacEntry(m, 0), (Rgb{0, 0, 0}));
    // Entry 0 stays out of the turn, so entry 1 takes what 255 was given: 255 % 64 = 63.
    EXPECT_EQ(dacEntry(m, 1), (Rgb{0, 0, 63}));
    for (int k = 2; k < 256; ++k)
        EXPECT_EQ(dacEntry(m, k), (Rgb{0, 0, static_cast<std::uint8_t>((k - 1) % 64)})) << k;
    EXPECT_EQ(run->m.mode, 0x03);
    EXPECT_EQ(run->m.cursor.start, 6);
}

TEST(Tunnel, IndexZeroStaysBlackWhileTheRingsStream) {
    auto run = runScene(zarn::tunel, "x", [](scene_testing::SceneRun& r) {
        r.host->pollsBeforeKeys = 300;  // more than one whole turn of the palette
    });
    const pc::Machine& m = run->read(1);
    EXPECT_EQ(dacEntry(m, 0), (Rgb{0, 0, 0}));
    // 301 steps: entry k shows what entry k - 301 (mod 255, among 1-255) was given.
    const auto given = [](int k) { return static_cast<std::uint8_t>(k % 64); };
    for (int k = 1; k < 256; ++k) {
        // The remainder keeps its sign in C++, hence the added 255: for k = 1, -301 % 255 is -46,
        // which becomes 209 and then entry 210, with blue 210 % 64 = 18.
        const int from = ((k - 1 - 301) % 255 + 255) % 255 + 1;
        EXPECT_EQ(dacEntry(m, k)[2], given(from)) << k;
    }
}
