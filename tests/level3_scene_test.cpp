// Level 3's scene: the band, the roll call, the robber menus and the deaths of conversation.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "level3_game.h"
#include "scene_keys.h"

using level3_game::Game;
using level3_game::play;
using level3_game::rollCall;
using zarn::stav_tlupy;

namespace {

const char* const kBandView = "Vidis kolem sebe \\tlupu hruznych loupezniku.";
const char* const kRollCall = "Vytipoval jsi z cele velke tlupy ty";

// Plays `keys` and then quits from the scene; the quit must take exactly those two keys.
Game playAndQuit(const std::string& keys) {
    Game g = play(keys + "Qa");
    EXPECT_TRUE(g.endedOnItsKeys()) << keys;
    EXPECT_TRUE(g.reads.back().shows("OPUSTENI HRY")) << keys;
    return g;
}

const stav_tlupy& finalState(const Game& g) {
    return *g.lastInLevel().state;
}

}  // namespace

TEST(Level3Scene, LopataAtThePromptStartsHereWithAFreshStateAndTheOpening) {
    const Game g = playAndQuit("");
    const std::size_t opening = testing_support::readsOf(scene_keys::startAtLevel(3));
    ASSERT_GT(g.reads.size(), opening + 2);
    EXPECT_FALSE(g.reads[opening - 1].state);  // the password's Enter
    ASSERT_TRUE(g.reads[opening].state);
    EXPECT_EQ(*g.reads[opening].state, stav_tlupy{});
    EXPECT_EQ(g.reads[opening].rows().size(), 2u);  // a wait after the second line of four
    EXPECT_EQ(g.reads[opening + 1].rows().size(), 4u);
    EXPECT_TRUE(g.reads[opening + 2].shows("LOUPEZNICI\n"));
    EXPECT_TRUE(g.reads[opening + 2].shows(kBandView));
}

TEST(Level3Scene, BandViewActsOnlyOnTQAndEsc) {
    for (const char* key : {"D", "R", "P", "S", "x", "{Enter}", "{Down}"}) {
        const Game g = playAndQuit(key);
        EXPECT_TRUE(g.reads[g.reads.size() - 2].shows(kBandView)) << key;
        EXPECT_EQ(finalState(g), stav_tlupy{}) << key;
    }
}

TEST(Level3Scene, QAndEscOpenTheQuitScreenFromBothViews) {
    for (const std::string& view : {std::string(), rollCall}) {
        for (const char* key : {"Q", "q", "{Esc}"}) {
            // Declining returns to the same view with nothing changed.
            const Game g = playAndQuit(view + key + "n");
            EXPECT_TRUE(g.reads[g.reads.size() - 3].shows("OPUSTENI HRY")) << view << key;
            EXPECT_TRUE(g.reads[g.reads.size() - 2].shows(view.empty() ? kBandView : kRollCall))
                << view << key;
            EXPECT_EQ(finalState(g), *g.reads[g.reads.size() - 4].state) << view << key;
        }
    }
}

TEST(Level3Scene, BandMenuAnswersOnlyItsFourKeys) {
    // D and O answer one line each and change nothing; every other key does nothing.
    const Game g = playAndQuit("TDxTOxTQT{Esc}TxTT");
    EXPECT_EQ(finalState(g), stav_tlupy{});
    const int d = g.firstShowing("TLUPA\n");
    ASSERT_GE(d, 0);
    EXPECT_EQ(g.reads[d + 1].rows().size(), 7u);  // heading, four lines, the empty line, the answer
}

TEST(Level3Scene, LookingTheBandOverShowsTheRollCallForGood) {
    const Game g = playAndQuit(rollCall + "xx");
    EXPECT_TRUE(finalState(g).rozpozn);
    const int look = g.firstShowing("p\\rohlednout si tlupu");
    EXPECT_EQ(g.reads[look + 1].rows().size(), 11u);  // five lines after the menu
    // With nothing held the roll call ends with its empty line.
    const level3_game::Read& roll = g.reads[g.reads.size() - 2];
    EXPECT_TRUE(roll.shows(kRollCall));
    EXPECT_EQ(roll.rows().size(), 7u);
}

TEST(Level3Scene, InventoryFollowsTheItemsTableOrder) {
    // The shortest order up to the last deal leaves all six items held.
    std::vector<std::string> steps = level3_game::shortestOrder;
    steps.pop_back();
    const Game g = playAndQuit(rollCall + level3_game::search + level3_game::joined(steps));
    const std::vector<std::string> rows = g.reads[g.reads.size() - 2].rows();
    // The six lines, and nothing after them.
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 8, rows.end()), level3_game::inventoryLines);
}

TEST(Level3Scene, HiddenKeysAndQuitKeysDoNothingInRobberMenus) {
    struct Case {
        const char* before;  // after the roll call
        const char* keys;    // a menu and a key that must do nothing there
    } cases[] = {
        {"", "JD"}, {"", "KH"},       {"", "JM"},          {"", "TM"},     {"", "ZM"},
        {"", "PM"}, {"", "KM"},       {"", "SM"},          {"", "JQ"},     {"", "T{Esc}"},
        {"", "ZQ"}, {"", "P{Esc}"},   {"", "KQ"},          {"", "S{Esc}"}, {"", "jX"},
        {"", "s1"}, {"", "z{Enter}"}, {"KJxKHx", "kJxkH"},  // once the mushrooms are held, "na
                                                            // houby" no longer opens H
    };
    for (const Case& c : cases) {
        const std::string before = c.before;
        const Game g = playAndQuit(rollCall + before + c.keys);
        EXPECT_TRUE(g.reads[g.reads.size() - 2].shows(kRollCall)) << c.keys;
        stav_tlupy expected;
        expected.rozpozn = true;
        expected.houby = !before.empty();
        EXPECT_EQ(finalState(g), expected) << c.keys;
    }
}

TEST(Level3Scene, ConversationFlagsComeAndGoAsTheRobbersSay) {
    {  // Ken: "na houby" opens the line of his mushrooms, which closes once they are given
        const Game g = playAndQuit(rollCall + "KJx");
        EXPECT_TRUE(finalState(g).rekl_na_h);
        const Game h = playAndQuit(rollCall + "KJxKHx");
        EXPECT_FALSE(finalState(h).rekl_na_h);
        EXPECT_TRUE(finalState(h).houby);
    }
    {  // Jim's magic line shows only after he has told of it
        const Game g = playAndQuit(rollCall + "JxJZxJx");
        EXPECT_FALSE(g.reads[g.firstShowing("BARVOHLUCHY JIM")].shows("\\Das mi"));
        EXPECT_TRUE(finalState(g).rekl_o_m);
        EXPECT_TRUE(g.reads[g.reads.size() - 3].shows("\"\\Das mi svoji bilou magii?\""));
    }
    {  // the joke and the reset can be asked for again; the first shooter gives the Error
        const Game g = playAndQuit(rollCall + "TVxxTVxxSVxSVxPSx");
        EXPECT_TRUE(finalState(g).zkontr_vtip);
        EXPECT_TRUE(finalState(g).reset_);
        EXPECT_TRUE(finalState(g).chyba_matrix);
    }
    {  // with the book held, Zak's speech stops before the gift
        const Game g = playAndQuit(rollCall + "ZJxxxxxZJxxx");
        EXPECT_TRUE(finalState(g).kniha);
        const level3_game::Read& again = g.reads[g.reads.size() - 3];
        EXPECT_EQ(again.rows().size(), 7u + 8);  // heading, five lines, empty line, eight lines
        EXPECT_FALSE(again.shows("Dostal jsi tezkou knihu"));
    }
}

TEST(Level3Scene, LongAnswersKeepTheirLineCounts) {
    struct Case {
        const char* keys;  // after the roll call, up to the answer's last wait
        bool dies;
        std::size_t rows;  // the menu's rows (heading, lines, empty line) and the answer's
    } cases[] = {
        {"ZAx", false, 7 + 9},  {"ZJxxxxx", false, 7 + 10}, {"PDx", false, 10 + 13},
        {"TVxx", false, 9 + 6}, {"TCxxxx", false, 9 + 4},   {"TAx", false, 9 + 5},
        {"JNx", false, 8 + 4},  {"SVx", false, 10 + 4},     {"THxxxx", true, 9 + 7},
        {"SAx", true, 10 + 5},  {"PSxPSx", true, 10 + 5},   {"KRx", true, 9 + 5},
    };
    for (const Case& c : cases) {
        if (c.dies) {
            const Game g = play(rollCall + c.keys + scene_keys::deathScreen);
            EXPECT_EQ(g.lastInLevel().rows().size(), c.rows) << c.keys;
        } else {
            const Game g = playAndQuit(rollCall + c.keys);
            EXPECT_EQ(g.reads[g.reads.size() - 3].rows().size(), c.rows) << c.keys;
        }
    }
}

TEST(Level3Scene, PlainLinesStandInWhiteAndTheColourGoesBackToGrey) {
    const Game joke = playAndQuit(rollCall + "TVxx");
    const level3_game::Read& j = joke.reads[joke.reads.size() - 3];
    EXPECT_EQ(j.attributeOf("Sli dva a prostredni upadl"), 0x0F);
    EXPECT_EQ(j.attributeOf("a smej se.\""), 0x07);

    const Game box = play(rollCall + "PSxPSx" + scene_keys::deathScreen);
    const level3_game::Read& b = box.lastInLevel();
    EXPECT_EQ(b.attributeOf("provedl platnou operaci"), 0x0F);
    EXPECT_EQ(b.attributeOf("Citis, jak te chyba"), 0x07);
}

TEST(Level3Scene, EveryDeathOfConversationEndsTheLevelAtItsLastLine) {
    for (const level3_game::Death& d : level3_game::sceneDeaths()) {
        const Game g = play(d.keys + scene_keys::deathScreen);
        EXPECT_TRUE(g.endedOnItsKeys()) << d.what;
        EXPECT_TRUE(zarn::mrtvy) << d.what;
        EXPECT_FALSE(zarn::vyhral) << d.what;
        EXPECT_TRUE(g.lastInLevel().shows(d.lastLine)) << d.what;
    }
}
