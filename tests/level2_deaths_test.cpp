#include <gtest/gtest.h>

#include "game/globals.h"
#include "level2_game.h"
#include "scene_keys.h"

using level2_game::chainTo;
using level2_game::Game;
using testing_support::readsOf;

TEST(Level2Deaths, EachDeadlyActionAnswersWaitsAndEndsTheGame) {
    for (const level2_game::Death& d : level2_game::deaths()) {
        const std::size_t keys = readsOf(d.script);
        const Game g = level2_game::play(d.script, scene_keys::deathScreen);
        // The answer stands at the level's own key wait; after it the level is gone.
        const std::vector<std::string> answer = level2_game::answerRows(g.at(keys - 1).screen);
        EXPECT_EQ(answer.size(), d.lines) << d.what;
        if (*d.last) {
            EXPECT_EQ(answer.back(), d.last) << d.what;
        }
        EXPECT_TRUE(g.at(keys - 1).state.has_value()) << d.what;
        EXPECT_TRUE(g.levelEndedAfter(keys)) << d.what;
        // The death screen ends the game; no further level is entered.
        EXPECT_EQ(g.played.status, 0) << d.what;
        EXPECT_TRUE(zarn::mrtvy) << d.what;
        EXPECT_EQ(zarn::pozice, 2) << d.what;
    }
}

TEST(Level2Deaths, TheJokeIsHarmlessWhileTheJesterIsNotAddled) {
    // Earplugs alone: the jester only complains that his jokes have dried up.
    const std::string plugs = chainTo(6) + "sr.";
    const Game g = level2_game::play(plugs + "0");
    EXPECT_EQ(level2_game::answerRows(g.at(readsOf(plugs) - 1).screen).size(), 2u);
    EXPECT_EQ(g.at(readsOf(plugs)).state, level2_game::stateAfter(chainTo(6)));
    // Neither addled nor with earplugs: the same harmless answer.
    EXPECT_EQ(level2_game::stateAfter("sr."), zarn::Level2State{});
}
