// The deals of level 3: the ring of items, the win it leads to, and the deaths of a search.
#include <gtest/gtest.h>

#include <cctype>

#include "game/globals.h"
#include "level3_game.h"
#include "scene_keys.h"

using level3_game::Game;
using level3_game::play;
using level3_game::rollCall;
using level3_game::search;
using zarn::lupic;
using zarn::stav_tlupy;

namespace {

const char* const kWinText = "absolutne \"OUT\"";

std::string lowerCase(std::string keys) {
    // tolower is undefined for a negative char, hence the cast first. A key name in braces such as
    // {Esc} would be lowered too, so this suits scripts of plain letters.
    for (char& c : keys) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return keys;
}

// Whether some row of the screen begins with `text`.
bool rowBeginsWith(const level3_game::Read& r, const std::string& text) {
    for (const std::string& row : r.rows())
        if (row.starts_with(text)) return true;
    return false;
}

std::string name(lupic l) {
    return std::string(zarn::lup_jm[zarn::poradi(l)]);
}

}  // namespace

TEST(Level3Deal, WorkingOrdersPutAllSixOutAndGoStraightToTheWin) {
    struct Case {
        const char* what;
        std::string keys;  // after the start, up to the last deal's last wait
    } cases[] = {
        {"the shortest order", rollCall + search + level3_game::joined(level3_game::shortestOrder)},
        {"the joke first", rollCall + search + level3_game::joined(level3_game::jokeFirstOrder)},
        {"in lower case",
         lowerCase(rollCall + search + level3_game::joined(level3_game::shortestOrder))},
    };
    for (const Case& c : cases) {
        // afterWin() is added outside lowerCase, so its keys stay as they are in every case.
        const Game g = play(c.keys + level3_game::afterWin());
        EXPECT_TRUE(g.endedOnItsKeys()) << c.what;
        // mrtvy and pozice are globals that outlast the game, so they are checked before the next
        // play can change them.
        EXPECT_FALSE(zarn::mrtvy) << c.what;
        EXPECT_EQ(zarn::pozice, 4) << c.what;  // the closing story followed
        const int win = g.firstShowing(kWinText);
        // firstShowing gives -1 when no read shows the text, and reads[win - 1] is used below, so
        // anything under 1 has to end the test here.
        ASSERT_GT(win, 0) << c.what;
        EXPECT_EQ(g.reads[win].rows().size(), 3u) << c.what;
        const stav_tlupy& s = *g.reads[win].state;
        EXPECT_TRUE(s.hotovy.all()) << c.what;
        // Nothing offered is used up.
        EXPECT_TRUE(s.chyba_matrix && s.kniha && s.houby && s.zkontr_vtip && s.reset_ && s.cmagie)
            << c.what;
        // The last deal's passage, with its drop already held: no drop line and no scene after it.
        const level3_game::Read& last = g.reads[win - 1];
        // The read before the win text is the deal's single wait: "KMKx" ends in one x, where the
        // same deal with a drop line, "KMKxx" in the joke-first order, has two.
        EXPECT_TRUE(last.shows(": co mu nabidnes?")) << c.what;
        EXPECT_FALSE(rowBeginsWith(last, "Z ")) << c.what;
        EXPECT_FALSE(last.shows("LOUPEZNICI")) << c.what;
    }
}

// Row i of the ring belongs to shortestOrder[i + 1], as step 0 only gets the mushrooms from Ken.
// The last step, Ken's own deal, drops nothing and is left out.
TEST(Level3Deal, EachDealPutsOneRobberOutAndDropsTheNextItem) {
    struct Step {
        lupic out;
        bool stav_tlupy::*dropped;  // null: held already, nothing drops
    } ring[] = {
        {lupic::barvohluchy, &stav_tlupy::cmagie},
        {lupic::sef, &stav_tlupy::reset_},
        {lupic::programator, &stav_tlupy::chyba_matrix},
        {lupic::kontrolor, &stav_tlupy::zkontr_vtip},
        {lupic::filozof, &stav_tlupy::kniha},
    };
    std::string keys = rollCall + search + level3_game::shortestOrder[0];
    std::bitset<zarn::POCET_LUPICU> out;
    for (std::size_t i = 0; i < std::size(ring); ++i) {
        // The whole prefix is replayed for each snapshot. "Qa" ends the game and is added to the
        // argument only, so keys can grow from round to round.
        const Game before = play(keys + "Qa");
        keys += level3_game::shortestOrder[i + 1];
        const Game after = play(keys + "Qa");
        ASSERT_TRUE(after.endedOnItsKeys()) << i;
        const stav_tlupy& was = *before.lastInLevel().state;
        const stav_tlupy& now = *after.lastInLevel().state;
        out.set(zarn::poradi(ring[i].out));
        // Equality with the running set also shows that no other robber went out: after round 1 it
        // holds just Jim and the boss.
        EXPECT_EQ(now.hotovy, out) << i;
        // The flag has to turn from false to true within this one deal.
        EXPECT_FALSE(was.*ring[i].dropped) << i;
        EXPECT_TRUE(now.*ring[i].dropped) << i;
    }
}

TEST(Level3Deal, AnOutRobberShowsOnlyHisOutLine) {
    // Jim is out after the second step; his key then shows one line on a cleared screen.
    const std::string keys =
        rollCall + search + level3_game::shortestOrder[0] + level3_game::shortestOrder[1] + "JxJx";
    const Game g = play(keys + "Qa");
    EXPECT_TRUE(g.endedOnItsKeys());
    // The reads end in J, x, Q, a, so the third from the end is the wait after the second J. A
    // single row there shows that neither the scene nor the first out line was left standing.
    const level3_game::Read& outLine = g.reads[g.reads.size() - 3];
    EXPECT_EQ(outLine.rows().size(), 1u);
    EXPECT_TRUE(outLine.shows("Barvohluchy Jim lezi kaput"));
}

TEST(Level3Deal, SearchedWithNothingHeldDiesAtOnceWithoutAHeading) {
    for (const auto& [key, robber] :
         {std::pair{"J", lupic::barvohluchy}, {"T", lupic::kontrolor}}) {
        // No offer key stands between M and x: with nothing held, M leads straight to the wait
        // under the death text.
        const Game g = play(rollCall + search + key + "Mx" + scene_keys::deathScreen);
        EXPECT_TRUE(g.endedOnItsKeys()) << key;
        EXPECT_TRUE(zarn::mrtvy) << key;
        const level3_game::Read& death = g.lastInLevel();
        EXPECT_FALSE(death.shows("Bandita")) << key;
        EXPECT_EQ(death.rows().size(), 3u) << key;
        EXPECT_TRUE(death.rows()[2].starts_with(name(robber) + " ")) << key;
    }
}

// Every case gets one item first, because with none held M kills before an offer can be made.
// Pete's case uses TVxx, since SVx would give him the reset, his right item.
TEST(Level3Deal, EveryWrongOfferKills) {
    struct Case {
        const char* what;
        std::string keys;  // after the search: get one item, open a deal, offer
        lupic robber;
    } cases[] = {
        {"a held item that is wrong", "SVxJMR", lupic::barvohluchy},
        // Each robber's own key while his item is not held.
        {"Jim without the mushrooms", "SVxJMH", lupic::barvohluchy},
        {"the boss without the magic", "SVxSMM", lupic::sef},
        {"Tom without the Error", "SVxTMC", lupic::kontrolor},
        {"Pete without the reset", "TVxxPMR", lupic::programator},
        {"Zak without the joke", "SVxZMV", lupic::filozof},
        {"Ken without the book", "SVxKMK", lupic::mrzout},
        {"Q", "SVxPMQ", lupic::programator},
        {"Esc", "SVxPM{Esc}", lupic::programator},
        {"another key", "SVxTM{Enter}", lupic::kontrolor},
        {"an item in lower case that is wrong", "svxzmr", lupic::filozof},
    };
    for (const Case& c : cases) {
        const Game g = play(rollCall + search + c.keys + "x" + scene_keys::deathScreen);
        EXPECT_TRUE(g.endedOnItsKeys()) << c.what;
        EXPECT_TRUE(zarn::mrtvy) << c.what;
        const level3_game::Read& death = g.lastInLevel();
        EXPECT_TRUE(death.shows("Bandita " + name(c.robber) + ": co mu nabidnes?")) << c.what;
        // The heading begins with "Bandita", so a row that begins with the name has to come from
        // the death text.
        EXPECT_TRUE(rowBeginsWith(death, name(c.robber) + " ")) << c.what;
        EXPECT_EQ(death.rows().size(), 1u + 1 + 1 + 3)
            << c.what;  // heading, the one offer, empty, death
    }
}

TEST(Level3Deal, PetesPrintLineShowsItsBackslash) {
    std::string keys = rollCall + search;
    // Steps 0 to 2 end with the boss dropping the reset, which Pete's deal needs.
    for (std::size_t i = 0; i < 3; ++i) keys += level3_game::shortestOrder[i];
    const Game g = play(keys + "PMRxxQa");
    EXPECT_TRUE(g.endedOnItsKeys());
    const int at = g.firstShowing("printf(");
    ASSERT_GE(at, 0);
    const level3_game::Read& passage = g.reads[at];
    EXPECT_TRUE(passage.shows("printf(\"To musim zkusit na sobe!\\n\");"));
    EXPECT_EQ(passage.attributeOf("\\n\");"), 0x07);  // a backslash, not a highlighted n
}
