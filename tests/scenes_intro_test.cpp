#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontends/common/screen_text.h"
#include "frontends/headless/play.h"
#include "mcga/mcga.h"
#include "scene_keys.h"
#include "scenes/intro.h"
#include "scenes_support.h"

using scene_testing::dacEntry;
using scene_testing::pixel;
using scene_testing::runScene;
using Rgb = std::array<std::uint8_t, 3>;

namespace {

// The graphics window and the palette at the first two key reads of a game: the logo, the title.
struct Opening {
    std::array<pc::Machine, 2> at;
};

std::unique_ptr<Opening> playOpening(std::uint32_t seed) {
    auto o = std::make_unique<Opening>();
    frontends::play(scene_keys::intro, seed, [&o](const pc::Machine& m, int read) {
        if (read <= 2) o->at[read - 1] = m;
    });
    return o;
}

bool even(int v) {
    return v % 2 == 0;
}

}  // namespace

TEST(Logo, PaletteRepeatsEvery64EntriesAndKeepsEntry0Black) {
    const auto o = playOpening(1);
    const pc::Machine& logo = o->at[0];
    // The key is read after one pass of the rotation: entry k shows what the logo set in k - 1.
    EXPECT_EQ(dacEntry(logo, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(dacEntry(logo, 2), (Rgb{1, 5, 29}));     // entry 1
    EXPECT_EQ(dacEntry(logo, 101), (Rgb{36, 52, 0}));  // entry 100
    EXPECT_EQ(dacEntry(logo, 1), (Rgb{63, 59, 27}));   // entry 255, wrapped round
    EXPECT_EQ(dacEntry(logo, 64), (Rgb{63, 59, 27}));  // entry 63, the same
    EXPECT_EQ(dacEntry(logo, 65), (Rgb{0, 0, 28}));    // entry 64
    EXPECT_EQ(dacEntry(logo, 129), (Rgb{0, 0, 28}));   // entry 128
}

TEST(Logo, CornersLieInTheirBands) {
    const auto o = playOpening(1);
    const pc::Machine& logo = o->at[0];
    // (0, 0): root 0, noise 0-9, doubled: -10 to 8, negative values wrapped to 246-254.
    const int topLeft = static_cast<std::int8_t>(pixel(logo, 0, 0));
    EXPECT_TRUE(even(topLeft) && topLeft >= -10 && topLeft <= 8) << topLeft;
    // (319, 199): the root of 518 is 22.76.
    const int bottomRight = pixel(logo, 319, 199);
    EXPECT_TRUE(even(bottomRight) && bottomRight >= 36 && bottomRight <= 54) << bottomRight;
    EXPECT_EQ(scene_testing::row(logo, 12), "             Tesavorlin");
}

TEST(Logo, IsTheSameAtEveryStartWhileTheTitleIsNot) {
    const auto one = playOpening(1);
    const auto two = playOpening(2);
    EXPECT_EQ(one->at[0].graphicsMemory, two->at[0].graphicsMemory);
    EXPECT_EQ(one->at[0].dac.rgb, two->at[0].dac.rgb);
    EXPECT_NE(one->at[1].graphicsMemory, two->at[1].graphicsMemory);
    // The words stand over the strips on every title screen.
    const std::string rows = frontends::screenRows(two->at[1]);
    EXPECT_NE(
        rows.find("\n               UVADI\n         textovou adventure\n              ZARN  2\n"),
        std::string::npos);
}

namespace {

// A palette whose 256 entries all differ, then the rotation until the key.
void rotateDistinctPalette(int zpomaleni) {
    zarn::SetMCGA();
    for (int i = 0; i < 256; ++i)
        zarn::Pal(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i & 63),
                  static_cast<std::uint8_t>(i >> 6), 7);
    zarn::cykliPal(zpomaleni);
}

Rgb distinct(int i) {
    return {static_cast<std::uint8_t>(i & 63), static_cast<std::uint8_t>(i >> 6), 7};
}

}  // namespace

TEST(CykliPal, MovesEntries1To255UpAndComesBackAfter255Passes) {
    auto once = runScene([] { rotateDistinctPalette(-1); }, "x");
    ASSERT_EQ(once->host->reads(), 1);  // a key already waiting still lets one pass happen
    const pc::Machine& m = once->read(1);
    EXPECT_EQ(dacEntry(m, 0), distinct(0));
    EXPECT_EQ(dacEntry(m, 1), distinct(255));
    for (int k = 2; k < 256; ++k) EXPECT_EQ(dacEntry(m, k), distinct(k - 1)) << k;

    auto full = runScene([] { rotateDistinctPalette(-1); }, "x",
                         [](scene_testing::SceneRun& r) { r.host->pollsBeforeKeys = 254; });
    for (int k = 0; k < 256; ++k) EXPECT_EQ(dacEntry(full->read(1), k), distinct(k)) << k;
}

TEST(CykliPal, WaitsAsItsArgumentSays) {
    // The time between two polls: one pass of work plus its wait.
    const auto passTime = [](void (*scene)()) {
        std::vector<pc::Nanos> polls;
        runScene(scene, "x", [&polls](scene_testing::SceneRun& r) {
            r.host->pollsBeforeKeys = 3;
            r.host->onPoll = [&polls](const pc::Machine& m) { polls.push_back(m.now); };
        });
        return polls.at(2) - polls.at(1);
    };
    const pc::Nanos work = passTime([] { rotateDistinctPalette(-1); });
    EXPECT_EQ(passTime([] { rotateDistinctPalette(3); }), work + 3 * pc::kMilli);
    EXPECT_NEAR(static_cast<double>(passTime([] { rotateDistinctPalette(0); })),
                static_cast<double>(pc::kGraphicsTiming.frameNanos()), 5000.0);
    EXPECT_LT(work, pc::kGraphicsTiming.frameNanos());  // so the retrace paces every pass
}

TEST(Intro, WaitsForTwoKeysAndLeavesAClearedTextScreen) {
    auto run = runScene(zarn::intro, scene_keys::intro);
    EXPECT_FALSE(run->outcome.inputExhausted);
    EXPECT_EQ(run->host->reads(), 2);
    EXPECT_EQ(run->m.mode, 0x03);
    EXPECT_EQ(frontends::screenRows(run->m), std::string(25, '\n'));
    EXPECT_EQ(run->m.cursor.column, 0);
    EXPECT_EQ(run->m.cursor.row, 0);
}
