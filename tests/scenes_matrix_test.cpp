/*
 * Checks two animated scenes through the test host. For the rain, hooks on waits and keyboard
 * polls collect the bright cells into streaks, whose shape is judged after the run. For progProg,
 * the random seed is worked out backwards so that the first strip lands where it must wrap round
 * the graphics window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenes/matrix.h"
#include "scenes_support.h"

using scene_testing::runScene;

namespace {

// The cells in the bright colours of the rain's newest character.
std::vector<int> brightCells(const pc::Machine& m) {
    // Whole attribute bytes are compared, so 14 and 15 count only on a black background without
    // blinking.
    std::vector<int> cells;
    for (int cell = 0; cell < 2000; ++cell)
        if (m.textAttribute(cell) == 15 || m.textAttribute(cell) == 14) cells.push_back(cell);
    return cells;
}

}  // namespace

TEST(Matrix, StreaksRunDownOneColumnAndOnlyTheNewestCellIsBright) {
    std::vector<std::vector<int>> streaks(1);  // cells in the order they flashed
    int brightAtPolls = 0;
    bool raining = true;
    auto run = runScene(zarn::matrix, "{wait 60000}x", [&](scene_testing::SceneRun& r) {
        r.host->onWait = [&](const pc::Machine& m, pc::Nanos deadline) {
            // The 20 ms wait marks a step of a streak; waits of other lengths are passed over.
            // Once the key is read, raining is false and the fade adds nothing.
            if (!raining || deadline - m.now != 20 * pc::kMilli) return;
            const std::vector<int> bright = brightCells(m);
            ASSERT_EQ(bright.size(), 1u);
            streaks.back().push_back(bright[0]);
        };
        // The keyboard is looked at only between two streaks.
        r.host->onPoll = [&](const pc::Machine& m) {
            brightAtPolls += static_cast<int>(brightCells(m).size());
            // A poll ends a streak, but repeated polls must not leave empty entries between
            // streaks.
            if (!streaks.back().empty()) streaks.emplace_back();
        };
        r.host->addReadObserver([&](const pc::Machine&, int) { raining = false; });
    });
    ASSERT_EQ(run->host->reads(), 1);
    EXPECT_EQ(brightAtPolls, 0);
    EXPECT_TRUE(brightCells(run->read(1)).empty());  // nothing bright when the fade begins
    // The last entry was opened for a streak that need not have come; s.front() below needs filled
    // ones.
    streaks.pop_back();
    ASSERT_GT(streaks.size(), 300u);
    int cutAtTheBottom = 0, longest = 0;
    for (const std::vector<int>& s : streaks) {
        const int top = s.front() / 80 + 1;
        const int length = static_cast<int>(s.size());
        for (std::size_t i = 1; i < s.size(); ++i) ASSERT_EQ(s[i], s[i - 1] + 80);
        // Near the bottom the screen cuts a streak: from row 24 only two rows are left. One from
        // row 20 with 6 cells ends at 20 + 6 - 1 = 25 and counts as reaching the bottom.
        if (top == 25)
            ASSERT_EQ(length, 1);
        else if (top == 24)
            ASSERT_EQ(length, 2);
        else
            ASSERT_TRUE(length >= 2 && length <= 11) << length;
        cutAtTheBottom += top + length - 1 == 25;
        longest = std::max(longest, length);
    }
    EXPECT_GT(cutAtTheBottom, 0);
    EXPECT_EQ(longest, 11);
    EXPECT_EQ(run->m.mode, 0x03);
    EXPECT_FALSE(run->m.cursorHidden());
    EXPECT_EQ(run->m.textAttr, 0x07);
    EXPECT_TRUE(brightCells(run->m).empty());
}

namespace {

// A seed that makes the generator's next Random(n) give `value`.
std::uint32_t seedGiving(std::uint16_t n, std::uint16_t value) {
    // The smallest state whose product with n has `value` in its high 32 bits, rounded up: n = 4,
    // value = 1 gives 2^30. It fits 32 bits only while value < n.
    const std::uint64_t after = ((static_cast<std::uint64_t>(value) << 32) + n - 1) / n;
    std::uint32_t inverse = 1;  // of the multiplier modulo 2^32, by Newton's iteration
    // The start value 1 is right in the lowest two bits and each round doubles them, so five
    // rounds are enough for 32.
    for (int i = 0; i < 5; ++i) inverse *= 2 - 134775813u * inverse;
    // Undoes the generator's step, seed * 134775813 + 1, modulo 2^32.
    return (static_cast<std::uint32_t>(after) - 1) * inverse;
}

}  // namespace

TEST(ProgProg, AStripAtTheEndOfTheWindowContinuesAtOffset0) {
    auto run = runScene(zarn::progProg, "x", [](scene_testing::SceneRun& r) {
        r.m.randSeed = seedGiving(65535, 65530);
    });
    ASSERT_EQ(run->host->reads(), 1);  // one strip, then the key
    const auto& g = run->read(1).graphicsMemory;
    const std::uint8_t barva = g[65530];
    ASSERT_NE(barva, 0);
    // Ten bytes from 65530: six up to 65535, then offsets 0 to 3. The neighbours 65529 and 4 must
    // stay blank, which is why the strip's colour may not be 0.
    for (int offset : {65531, 65535, 0, 3}) EXPECT_EQ(g[offset], barva) << offset;
    EXPECT_EQ(g[4], 0);
    EXPECT_EQ(g[65529], 0);
    EXPECT_EQ(run->m.mode, 0x03);
    EXPECT_EQ(run->m.textAttr, 0x07);
}
