/*
 * Covers the side paths of level 2: keys without effect, the quit screen, and actions repeated or
 * done out of the usual order. A script often starts with chainTo(n), which plays the first n
 * steps of the winning chain, and goes on from there. Results are read from the scene after an
 * action, from the answer at its key wait, or as a whole state compared with an expected one, so
 * that an unexpected change of another flag fails too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/globals.h"
#include "level2_game.h"

using level2_game::answerRows;
using level2_game::chainTo;
using level2_game::Game;
using level2_game::stateAfter;
using testing_support::readsOf;
using testing_support::rowsOf;
using zarn::Level2State;

namespace {

// The highlighted letter is part of the row: beside the well the bucket can be chosen with `e`,
// while in the row for the sunken bucket no letter of it is highlighted.
const std::string kBucketBeside = "st\\udna a vedle ni velke drevene v\\edro na vodu.";
const std::string kBucketDown = "st\\udna a v ni je ponorene vedro na vodu.";

// Compares whole rows, so a sentence that wraps must be given as the piece that stands on one row.
bool has(const std::vector<std::string>& r, const std::string& row) {
    return std::find(r.begin(), r.end(), row) != r.end();
}

// The answer printed at the key wait that ends `script`.
std::vector<std::string> answerOf(const std::string& script) {
    // A read keeps the screen from before its key acts, so the last key of the script still sees
    // the answer: for `vp.vv.` that is read 5. The script must not be empty, or the index would
    // wrap.
    return answerRows(level2_game::play(script).at(readsOf(script) - 1).screen);
}

}  // namespace

TEST(Level2Edges, KeysThatNameNothingRedrawTheSceneWithoutAKeyWait) {
    struct Case {
        std::string before;
        const char* keys;
    } cases[] = {
        // Scene keys whose object is not on the screen, and keys that name nothing.
        {"", "h"},
        {"", "M"},
        {"", "r"},
        {"", "5"},
        {chainTo(5) + "uS.", "e"},
        // Menus: keys of no action, Q and Esc, and actions whose line is not shown.
        {"", "ex"},
        {"", "d{Esc}"},
        {"", "oq"},
        {"", "or"},
        {"", "sn"},
        {"", "sh"},
        {"", "sF"},
        {"", "st"},
        {"", "s{Esc}"},
        {"", "vn"},
        {"", "vv"},
        {"", "vz"},
        {"", "vh"},
        {"", "vQ"},
        {"vb.", "vb"},
        {chainTo(5), "vB"},
        {"", "us"},
        {"", "uv"},
        {chainTo(5) + "uS.", "us"},
        {chainTo(10), "m1"},
        {chainTo(12), "hx"},
    };
    for (const Case& c : cases) {
        const std::string script = c.before + c.keys;
        const Game g = level2_game::play(script + "0");
        const std::size_t first = readsOf(c.before);
        const std::size_t after = readsOf(script);
        // The read at first is the scene before the tested keys, the one at after the scene behind
        // them. An action that did answer would leave its text on the screen at after, and the
        // comparison would fail.
        EXPECT_EQ(g.at(after).screen, g.at(first).screen) << c.before << " | " << c.keys;
        EXPECT_EQ(g.at(after).state, g.at(first).state) << c.before << " | " << c.keys;
    }
}

TEST(Level2Edges, QuitScreenFromTheSceneEndsOrReturnsWithTheStateKept) {
    const std::string before = chainTo(3);
    // From the scene at read `at`, q opens the screen and n declines, then Esc opens it and N
    // declines, so read at + 4 is the scene again.
    const Game stay = level2_game::play(before + "qn{Esc}N0");
    const std::size_t at = readsOf(before);
    EXPECT_EQ(rowsOf(stay.at(at + 1).screen).at(0), "OPUSTENI HRY");
    EXPECT_EQ(stay.at(at + 4).screen, stay.at(at).screen);
    EXPECT_EQ(stay.at(at + 4).state, stay.at(at).state);

    const Game quit = level2_game::play(before + "{Esc}a");
    EXPECT_EQ(quit.played.status, 0);
    EXPECT_FALSE(quit.played.outOfKeys);
    EXPECT_FALSE(zarn::mrtvy);
    EXPECT_EQ(zarn::pozice, 2);
}

TEST(Level2Edges, TheBucketLineFollowsTheBucketAndTheChainStays) {
    const std::string down = chainTo(5) + "uS.";
    const Game g = level2_game::play(down + "uv.uS.uv.e0");
    // Read k is the first scene with the bucket down. The nine keys that follow raise, lower and
    // raise it, and vvs is true just while it is down.
    const std::size_t k = readsOf(down);
    const std::vector<std::string> beside = rowsOf(g.at(0).screen);
    EXPECT_TRUE(has(beside, kBucketBeside));
    EXPECT_FALSE(has(beside, kBucketDown));
    const std::vector<std::string> sunk = rowsOf(g.at(k).screen);
    EXPECT_TRUE(has(sunk, kBucketDown));
    EXPECT_FALSE(has(sunk, kBucketBeside));
    EXPECT_TRUE(has(sunk, "Mas retez od studny."));
    // Up, down again and up again: the bucket stands beside the well and answers its key.
    const std::size_t up = readsOf(down + "uv.uS.uv.");
    EXPECT_TRUE(has(rowsOf(g.at(up).screen), kBucketBeside));
    EXPECT_TRUE(has(rowsOf(g.at(up).screen), "Mas retez od studny."));
    EXPECT_EQ(rowsOf(g.at(up + 1).screen).at(0), "VEDRO");
    EXPECT_FALSE(g.at(up).state->vvs);
    EXPECT_TRUE(g.at(readsOf(down + "uv.uS.")).state->vvs);
}

TEST(Level2Edges, TheGongWithoutTheBucketDownThrowsTheCoinForNothing) {
    const std::vector<std::string> gong = answerOf("vp.vv.");
    EXPECT_EQ(gong.size(), 12u);
    EXPECT_TRUE(has(gong, "\"Studno prani, at dopadnu toho vezne.\""));
    EXPECT_EQ(gong.at(1), "do blizkeho krovi a odtamtud pozoroval, jak se nadvori plni vojaky");
    EXPECT_EQ(gong.back(), "a hodil do studny malou minci.");
    Level2State told;
    told.vezen = true;
    // The expected state has vezen alone, so this also proves that hodil stayed false. Since vezen
    // lasts, the replay below need not tell of the prisoner again before the second gong.
    EXPECT_EQ(stateAfter("vp.vv."), told);
    // Taken again with the bucket down, the same scene leaves the coin in the bucket's reach.
    EXPECT_TRUE(stateAfter("vp.vv." + chainTo(5) + "uS.vv.").hodil);
}

TEST(Level2Edges, TheCoinComesUpWithEveryPullOnceTheCommanderThrewIt) {
    // Wished away into the well, then fished out again.
    const std::string wished = chainTo(10) + "mS.";
    EXPECT_FALSE(stateAfter(wished).mince);
    const std::string again = wished + "uS.uv.";
    EXPECT_EQ(
        answerOf(again),
        (std::vector<std::string>{"S vedrem jsi vytahl i minci, kterou velitel hodil do vody."}));
    // Lowering sets vvs and raising clears it, so the two cancel out and the coin is the only
    // difference left.
    Level2State fished = stateAfter(wished);
    fished.mince = true;
    EXPECT_EQ(stateAfter(again), fished);
}

TEST(Level2Edges, MushroomsGrowAgainWhileCarriedAndTheCoinStaysInTheGrass) {
    // After 13 steps the mushrooms are carried and the coin is spent. `uS.uv.` brings the coin up
    // once more and `mh.t.` turns it into a second find, so houby_ma and houby_nasel are true
    // together, which the chain itself never reaches.
    const std::string regrown = chainTo(13) + "uS.uv.mh.t.";
    const Level2State s = stateAfter(regrown);
    EXPECT_TRUE(s.houby_ma);
    EXPECT_TRUE(s.houby_nasel);
    EXPECT_FALSE(s.mince);
    EXPECT_FALSE(s.mince_trava);
    EXPECT_EQ(answerOf(regrown + "t."), (std::vector<std::string>{"Copak se chces oTravit?"}));
    EXPECT_EQ(stateAfter(regrown + "t."), s);
}

TEST(Level2Edges, TheBattleCryGivesEarplugsOnlyOnce) {
    EXPECT_EQ(answerOf(chainTo(6)).size(), 4u);
    // The repeated cry answers with one line less and leaves the state as it was.
    EXPECT_EQ(answerOf(chainTo(6) + "vd.").size(), 3u);
    EXPECT_EQ(stateAfter(chainTo(6) + "vd."), stateAfter(chainTo(6)));
}

TEST(Level2Edges, SoldiersOutOfActionAnswerWithoutAMenu) {
    const std::string script = chainTo(15) + "v.";
    // The whole screen is compared, heading included, so a menu between the heading and the
    // sentence would fail.
    EXPECT_EQ(rowsOf(level2_game::play(script).at(readsOf(script) - 1).screen),
              (std::vector<std::string>{
                  "VOJACI", "Vojaci se valeji na zemi smichy. Jsou zcela zneskodneni."}));
    EXPECT_EQ(stateAfter(script), stateAfter(chainTo(15)));
}
