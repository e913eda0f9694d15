/*
 * Plays scripts through the cell and checks the screen and state recorded at chosen key reads,
 * together with the way the game ended. A read is recorded before its key acts, so what an action
 * changed shows at the next read, and readsOf turns the beginning of a script into the index of
 * that read. The usual action takes three keys: the object, the action, and `-` for the answer's
 * key wait. The globals mrtvy and pozice tell of the latest game, so they are checked before
 * another is played.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "level1_game.h"

using level1_game::Game;
using level1_game::isSceneScreen;
using level1_game::play;
using testing_support::readsOf;

namespace {

// The three window facts, the damp spot, the jug under it, a sleep, the insight, the blow.
const std::string kSolution = "om-ov-or-sv-bo-kl-bv-bu-";
// Nine reads that leave a full jug under the damp spot. The order matters: `bo` does nothing until
// `sv` has found the spot, and the sleep fills the jug only once it stands there.
const std::string kFillJug = "sv-bo-kl-";

// Changes a to z only, so the `-` that ends a key wait survives. The name of a key in braces would
// be changed too.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

TEST(Level1, ShortestSolutionCracksTheWindowAndWinsInEitherCase) {
    for (const std::string& keys : {kSolution, upper(kSolution)}) {
        const Game g = play(keys, scene_keys::mezilev1);
        const std::string& t = g.played.transcript;
        EXPECT_NE(t.find("Wokno *spadlo* a za nim se ti otevira cesta dal."), std::string::npos);
        // The cell returned without a death, so it was won and play went on to level 2.
        EXPECT_FALSE(zarn::mrtvy) << keys;
        EXPECT_GE(zarn::pozice, 2) << keys;
        ASSERT_GE(g.readsInLevel(), readsOf(keys)) << keys;
        // The state at the blow's own key wait: the solution has 24 keys, so this is read 23. The
        // count checked just above keeps the index in range.
        const zarn::Level1State& atBlow = *g.at(readsOf(keys) - 1).state;
        EXPECT_TRUE(atBlow.rozbresk && atBlow.male && atBlow.mekke && atBlow.nepru);
        // The blow's answer is the last screen of the cell itself.
        for (std::size_t i = readsOf(keys); i < g.readsInLevel(); ++i)
            EXPECT_FALSE(isSceneScreen(g.at(i).screen)) << keys;
        // The level-end screen shows level 2's password.
        EXPECT_NE(t.find("heslo: kolotoc"), std::string::npos) << keys;
    }
}

TEST(Level1, ChairAndFullJugKillAfterTheirAnswer) {
    struct Case {
        const char* name;
        std::string keys;
        const char* lastLine;
    } cases[] = {
        {"chair", "Z-", "jsi narazil do tvrdeho kavalce. Uder byl smrtelny."},
        {"drink", kFillJug + "bN-", "jsi ji podlehl. No jo."},
    };
    for (const Case& c : cases) {
        // The keys of deathScreen are read after the cell is gone and do not count as its reads,
        // so the drink case has exactly 12: nine to fill the jug and three to drink.
        const Game g = play(c.keys, scene_keys::deathScreen);
        EXPECT_EQ(g.played.status, 0) << c.name;
        EXPECT_FALSE(g.played.outOfKeys) << c.name;
        EXPECT_TRUE(zarn::mrtvy) << c.name;
        EXPECT_EQ(zarn::pozice, 1) << c.name;
        // The death's key wait is the cell's last read: no scene screen follows it.
        ASSERT_EQ(g.readsInLevel(), readsOf(c.keys)) << c.name;
        EXPECT_NE(g.lastInLevel().screen.find(c.lastLine), std::string::npos) << c.name;
    }
}

TEST(Level1, KeysThatMeanNothingNowDoNothing) {
    struct Case {
        const char* name;
        std::string setup;
        const char* keys;
    } cases[] = {
        {"mouse hole before it is found", "", "m"},
        {"unknown key on the scene", "", "x"},
        {"unknown key in a menu", "", "sx"},
        {"drink from the empty jug", "", "bn"},
        {"pour the empty jug", "", "bV"},
        {"drink after pouring", kFillJug + "bv-", "bn"},
        {"pour after pouring", kFillJug + "bv-", "bv"},
        {"strike before the insight", "", "bu"},
        {"strike with a full jug, no insight", kFillJug, "bU"},
        {"put the jug down before the damp spot", "", "bo"},
        {"put the jug down twice", "sv-bo-", "bo"},
        {"Q in a menu", "", "dq"},
        {"Esc in a menu", "", "k{Esc}"},
    };
    for (const Case& c : cases) {
        // No `-` follows the tested keys. If one of them did act, its answer would wait for a key,
        // and `#` would be read there instead of on the scene. In "drink after pouring" read 14
        // must match the state of read 12.
        const Game g = play(c.setup + c.keys + "#");
        const std::size_t before = readsOf(c.setup);
        const std::size_t after = before + readsOf(c.keys);
        ASSERT_GT(g.readsInLevel(), after) << c.name;
        EXPECT_TRUE(isSceneScreen(g.at(after).screen)) << c.name << "\n" << g.at(after).screen;
        EXPECT_EQ(g.at(after).state, g.at(before).state) << c.name;
    }
}

TEST(Level1, QuitScreenOpensOnlyFromTheSceneAndDecliningKeepsTheCell) {
    const std::string setup = "om-ov-" + kFillJug + "ko-dz-dz-";
    // The scene and the quit screen alternate: q, Esc and Q open it, n and Enter decline, a
    // accepts. The exact count of six shows that the cell reads nothing after the a.
    const Game g = play(setup + "qn{Esc}{Enter}Qa");
    const std::size_t q = readsOf(setup);
    ASSERT_EQ(g.readsInLevel(), q + 6);
    const zarn::Level1State& kept = *g.at(q).state;
    EXPECT_TRUE(kept.mys && kept.plny && kept.mekke && kept.nepru && !kept.male);
    // The counter runs one ahead of the closings, so two of them give 3.
    EXPECT_EQ(kept.dvere, 3);
    for (std::size_t i = q; i < q + 6; i += 2) {
        EXPECT_TRUE(isSceneScreen(g.at(i).screen)) << i;
        EXPECT_NE(g.at(i).screen.find("Pod kavalcem je \\mysi dira."), std::string::npos);
        EXPECT_TRUE(g.at(i + 1).screen.starts_with("OPUSTENI HRY\n")) << i;
        EXPECT_EQ(g.at(i).state, kept) << i;
        EXPECT_EQ(g.at(i + 1).state, kept) << i;
    }
    EXPECT_EQ(g.played.status, 0);
    EXPECT_FALSE(g.played.outOfKeys);
    EXPECT_FALSE(zarn::mrtvy);
    EXPECT_EQ(zarn::pozice, 1);
}

TEST(Level1, MouseHoleIsFoundOnceAndStaysOnTheScene) {
    const Game g = play("kO-ko-MP-#");
    // Reads 0, 3, 6 and 9 are on the scene and reads 2, 5 and 8 on an answer, so the found hole
    // first shows in the state at read 3.
    ASSERT_EQ(g.readsInLevel(), 10u);
    EXPECT_FALSE(g.at(0).state->mys);
    EXPECT_TRUE(g.at(2).screen.find("na mysi diru.") != std::string::npos);
    EXPECT_TRUE(g.at(3).state->mys);
    EXPECT_NE(g.at(3).screen.find("Pod kavalcem je \\mysi dira."), std::string::npos);
    // Looking under the bunk again: the tease alone, right after the menu's empty line.
    const auto again = testing_support::rowsOf(g.at(5).screen);
    ASSERT_EQ(again.size(), 7u);
    EXPECT_EQ(again[5], "");
    EXPECT_NE(again[6], "");
    EXPECT_TRUE(g.at(8).screen.starts_with("MYSI DIRA\n"));
    EXPECT_TRUE(isSceneScreen(g.at(9).screen));
}

TEST(Level1, SleepFillsTheJugOnlyUnderTheDampSpot) {
    // The same sleep comes twice: at reads 0 to 2, with the jug not yet put down, it leaves the
    // jug empty; at reads 12 to 14 it fills it.
    const Game g = play("kl-bp-" + kFillJug + "bp-#");
    ASSERT_EQ(g.readsInLevel(), 19u);
    EXPECT_FALSE(g.at(3).state->plny);
    EXPECT_NE(g.at(5).screen.find("Masivni kameninovy dzban, polity glazurou bez ozdob."),
              std::string::npos);
    EXPECT_NE(g.at(10).screen.find("p\\ostavit dzban pod vlhke misto na strope"),
              std::string::npos);
    EXPECT_TRUE(g.at(12).state->postav);
    EXPECT_TRUE(g.at(15).state->plny);
    const std::string& full = g.at(17).screen;
    EXPECT_NE(full.find("nejakou \"nakapanou\" vodou."), std::string::npos);
    EXPECT_NE(full.find("\\napit se ze dzbanu\n\\vylit si dzban vody na hlavu\n"),
              std::string::npos);
    EXPECT_EQ(full.find("p\\ostavit"), std::string::npos);  // the jug stands there for good
}

TEST(Level1, PouringWithoutAllWindowFactsOnlyRefreshesAndEmptiesTheJug) {
    struct Case {
        std::string known, rest;
    } cases[] = {
        {"om-", "ov-or-"}, {"OR-", "ov-om-"}, {"ov-", "om-or-"},  // one fact known
        {"ov-om-", "or-"}, {"or-ov-", "om-"}, {"om-or-", "ov-"},  // two facts known
    };
    for (const Case& c : cases) {
        const std::string pour = c.known + kFillJug + "bv-";
        // The first `bv` has no `-` because pouring an empty jug brings no answer to wait for. The
        // jug still stands under the damp spot, so `kl-` alone refills it for the pour that brings
        // the insight.
        const std::string again = c.rest + "bv" + "kl-bv-b";
        const Game g = play(pour + again + "#");  // the last read shows the jug menu
        ASSERT_EQ(g.readsInLevel(), readsOf(pour + again) + 1) << c.known;
        // With one fact known, pour is 15 keys: the refreshing answer is read 14, tried is read 23
        // and insight read 28.
        const std::size_t refreshed = readsOf(pour) - 1;
        EXPECT_NE(g.at(refreshed).screen.find("Velmi osvezujici :-]"), std::string::npos);
        EXPECT_FALSE(g.at(refreshed + 1).state->plny) << c.known;
        EXPECT_FALSE(g.at(refreshed + 1).state->rozbresk) << c.known;
        // All three facts known, but the jug must be filled again before the insight.
        const std::size_t tried = readsOf(pour + c.rest + "bv");
        EXPECT_TRUE(isSceneScreen(g.at(tried).screen)) << c.known;
        const std::size_t insight = readsOf(pour + c.rest + "bvkl-bv-") - 1;
        EXPECT_NE(g.at(insight).screen.find("*male*, *mekke* a *nepruhledne*"), std::string::npos);
        EXPECT_TRUE(g.at(insight + 1).state->rozbresk) << c.known;
        EXPECT_FALSE(g.at(insight + 1).state->plny) << c.known;
        EXPECT_NE(g.lastInLevel().screen.find("\\uderit dzbanem do Wokynka"), std::string::npos);
        EXPECT_EQ(g.lastInLevel().screen.find("\\vylit si"), std::string::npos);
    }
}
