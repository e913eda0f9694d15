// The whole game from the logo to "konec", as a player who knows the way plays it.
#include <gtest/gtest.h>

#include "frontends/headless/play.h"
#include "whole_game.h"

TEST(Walkthrough, TheWholeGameEndsOnKonecWithExitZero) {
    const frontends::Played p = frontends::play(whole_game::startingAt(1), 7);
    EXPECT_EQ(p.status, 0) << p.report;
    EXPECT_FALSE(p.outOfKeys);
    for (const char* seen : {"Tesavorlin", "ZARN  2", "Jinak stiskni pouze \\E\\N\\T\\E\\R",
                             "VEZENI", "heslo: kolotoc", "NADVORI", "heslo: lopata", "LOUPEZNICI",
                             "nahle se uprostred lesa objevily \\dvere.", "konec"})
        EXPECT_NE(p.transcript.find(seen), std::string::npos) << seen;
    // The game ends in text mode on a cleared screen.
    const std::size_t exit = p.transcript.rfind("--- exit 0, mode 03h");
    ASSERT_NE(exit, std::string::npos);
    EXPECT_EQ(p.transcript.find_first_not_of('\n', p.transcript.find('\n', exit)),
              std::string::npos);
}

TEST(Walkthrough, StartingAtEachLevelWithItsPasswordReachesTheEnd) {
    for (const std::string& keys : {whole_game::startingAt(2), whole_game::startingAt(3)}) {
        const frontends::Played p = frontends::play(keys);
        EXPECT_EQ(p.status, 0) << p.report;
        EXPECT_FALSE(p.outOfKeys);
        EXPECT_EQ(p.transcript.find("VEZENI"), std::string::npos);
        EXPECT_NE(p.transcript.find("konec"), std::string::npos);
    }
}
