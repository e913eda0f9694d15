#include <gtest/gtest.h>

#include <functional>

#include "game/globals.h"
#include "level2_game.h"
#include "scene_keys.h"

using level2_game::Game;
using level2_game::kChain;
using testing_support::readsOf;
using testing_support::rowsOf;
using zarn::Level2State;

namespace {

// What each step of the chain changes, and nothing else.
const std::vector<std::function<void(Level2State&)>> kChainEffects = {
    [](Level2State& s) { s.remdih_lezi = true; },
    [](Level2State& s) { s.remdih_lezi = false, s.remdih_ma = true; },
    [](Level2State& s) { s.prozkoumal_studnu = true; },
    [](Level2State& s) { s.ptalse_retez = true; },
    [](Level2State& s) { s.remdih_ma = false, s.retez_ma = true; },
    [](Level2State& s) { s.usi = true; },
    [](Level2State& s) { s.vvs = true; },
    [](Level2State& s) { s.vezen = true; },
    [](Level2State& s) { s.hodil = true; },
    [](Level2State& s) { s.mince = true, s.vvs = false; },
    [](Level2State& s) { s.mince = false, s.mince_trava = true; },
    [](Level2State& s) { s.mince_trava = false, s.houby_nasel = true; },
    [](Level2State& s) { s.houby_nasel = false, s.houby_ma = true; },
    [](Level2State& s) { s.houby_ma = false, s.zhoubovany = true; },
    [](Level2State& s) { s.vojaci_kaput = true; },
};

}  // namespace

TEST(Level2Chain, EachStepChangesOnlyItsOwnFlags) {
    const Game g = level2_game::play(level2_game::chainTo(16));
    Level2State expected;
    ASSERT_EQ(g.at(0).state, expected);
    std::size_t keys = 0;
    for (std::size_t i = 0; i < kChainEffects.size(); ++i) {
        keys += readsOf(kChain[i].keys);
        kChainEffects[i](expected);
        EXPECT_EQ(g.at(keys).state, expected) << kChain[i].what;
    }
}

TEST(Level2Chain, TheGateWinsWaitsForAKeyThenPlaysTheLevelEnd) {
    const std::string chain = level2_game::chainTo(16);
    const std::size_t keys = readsOf(chain);
    const Game g = level2_game::play(chain, scene_keys::mezilev2);

    // The win line stands under the heading, and its key wait is still the level's.
    const std::vector<std::string> win = rowsOf(g.at(keys - 1).screen);
    EXPECT_EQ(win, (std::vector<std::string>{
                       "BRANA", "Branou se ti podarilo utect z hradu do sireho sveta."}));
    EXPECT_TRUE(g.at(keys - 1).state.has_value());
    // The level-end screen plays inside the winning action; after it the level is gone.
    EXPECT_TRUE(g.levelEndedAfter(keys + readsOf(scene_keys::mezilev2)));
    EXPECT_FALSE(zarn::mrtvy);
    EXPECT_GE(zarn::pozice, 3);
    // The level-end screen shows level 3's password.
    EXPECT_TRUE(g.shown("heslo: lopata"));
}

TEST(Level2Chain, ThePasswordStartsWithTheCourtyardStory) {
    const Game g = level2_game::play("0");
    // Nothing waited for a key between the password and the story: no screen of level 1.
    const std::vector<std::string> story = rowsOf(level2_game::entry(g));
    ASSERT_EQ(story.size(), 3u);
    EXPECT_NE(story[0].find("\"Wokno\""), std::string::npos);
    // Its one key wait leads to the courtyard.
    EXPECT_EQ(rowsOf(g.at(0).screen).at(0), "NADVORI");
}
