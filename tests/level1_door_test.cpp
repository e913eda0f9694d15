/*
 * Scripts the cell's door menu and checks the rows of its answers and the closing counter. An
 * action takes three keys: `d` on the scene, the action's letter in the menu, and `-` to end the
 * answer's key wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "level1_game.h"

using level1_game::play;
using testing_support::rowsOf;

TEST(Level1Door, CounterNamesTheFirstClosingsThenCountsUpTo255) {
    constexpr int kClosings = 260;
    std::string keys;
    for (int i = 0; i < kClosings; ++i) keys += "dZ-";
    const auto g = play(keys + "#");
    ASSERT_EQ(g.readsInLevel(), 3u * kClosings + 1);
    struct Case {
        int closing;
        const char* line;
    } cases[] = {
        {1, "Nyni jsou double-zavrene."},    {2, "Nyni jsou triple-zavrene."},
        {3, "Nyni jsou quadruple-zavrene."}, {4, "Nyni jsou 5krat zavrene."},
        {5, "Nyni jsou 6krat zavrene."},     {253, "Nyni jsou 254krat zavrene."},
        {254, "Nyni jsou 255krat zavrene."}, {255, "Nyni jsou 255krat zavrene."},
        {260, "Nyni jsou 255krat zavrene."},
    };
    // Closing n is answered at read 3n - 1: closing 4 at read 11, where the counter says 5, one
    // ahead of the closings until it stops at 255.
    for (const Case& c : cases) {
        // The answer stands below the door menu, on the screen of its key wait.
        const auto rows = rowsOf(g.at(3 * c.closing - 1).screen);
        ASSERT_EQ(rows.size(), 8u) << c.closing;
        EXPECT_EQ(rows[6], "Pokusil ses zavrene dvere jeste jednou zavrit.") << c.closing;
        EXPECT_EQ(rows[7], c.line) << c.closing;
    }
    EXPECT_EQ(g.lastInLevel().state->dvere, 255);
}

TEST(Level1Door, ExaminingListsFiveQualitiesSlidingRightThenOK) {
    const auto g = play("dp-");
    ASSERT_EQ(g.readsInLevel(), 3u);
    const auto rows = rowsOf(g.at(2).screen);
    ASSERT_EQ(rows.size(), 12u);
    for (int i = 0; i < 5; ++i) {
        const std::string number = "(" + std::to_string(i + 1) + ") ";
        // The slide is one blank more per row: for i = 2 the row must begin with two blanks and
        // `(3) `.
        EXPECT_EQ(rows[6 + i].substr(0, i + number.size()), std::string(i, ' ') + number) << i;
    }
    EXPECT_EQ(rows[11], "        OK?");
}
