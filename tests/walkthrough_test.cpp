// The whole game from the logo to "konec", as a player who knows the way plays it.
#include <gtest/gtest.h>

#include "frontends/headless/play.h"
#include "scene_keys.h"

namespace {

// Each answer's key wait is taken with a key that means nothing where the scene is drawn again.
const std::string kPrison = "om-ov-or-sv-bo-kl-bv-bu-";
const std::string kCourtyardEntry = "-";
const std::string kCourtyard = "vb.R.up.sn.St.vd.uS.vp.Vv.uv.mh.t.hs.sh.sr.b.";
const std::string kBandOpening = "xx";
const std::string kBand = "TRxSPxKJxKHxJMHxxxxxSMMxxxxPMRxxTMCxxZMVxxxKMKx";
const std::string kBandWin = "x";  // the win text

std::string wholeGame() {
    return scene_keys::startAtLevel(1) + kPrison + scene_keys::mezilev1 + kCourtyardEntry +
           kCourtyard + scene_keys::mezilev2 + kBandOpening + kBand + kBandWin +
           scene_keys::matrixRain + scene_keys::outro;
}

}  // namespace

TEST(Walkthrough, TheWholeGameEndsOnKonecWithExitZero) {
    const frontends::Played p = frontends::play(wholeGame(), 7);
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
    const std::string fromTwo = scene_keys::startAtLevel(2) + kCourtyardEntry + kCourtyard +
                                scene_keys::mezilev2 + kBandOpening + kBand + kBandWin +
                                scene_keys::matrixRain + scene_keys::outro;
    const std::string fromThree = scene_keys::startAtLevel(3) + kBandOpening + kBand + kBandWin +
                                  scene_keys::matrixRain + scene_keys::outro;
    for (const std::string& keys : {fromTwo, fromThree}) {
        const frontends::Played p = frontends::play(keys);
        EXPECT_EQ(p.status, 0) << p.report;
        EXPECT_FALSE(p.outOfKeys);
        EXPECT_EQ(p.transcript.find("VEZENI"), std::string::npos);
        EXPECT_NE(p.transcript.find("konec"), std::string::npos);
    }
}
