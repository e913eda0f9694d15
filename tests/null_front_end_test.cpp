// The null front-end, the contract's example, is a whole front-end: it plays the game through to
// its end, and its input ending ends the run as any front-end's does.
#include "frontends/null/null_front_end.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/common/run_game.h"
#include "frontends/keylog/key_script.h"
#include "whole_game.h"

namespace {

// The walkthrough's keys as the characters the null front-end types.
std::string characters(const std::string& keys) {
    std::string out;
    for (const frontends::ScriptKey& k : frontends::parseKeys(keys).keys)
        out += static_cast<char>(k.bytes.at(0));
    return out;
}

}  // namespace

TEST(NullFrontEnd, PlaysTheWholeGameToItsEnd) {
    frontends::NullFrontEnd null(characters(whole_game::startingAt(1)));
    const frontends::GameEnd end = frontends::playGame(null, 0);
    EXPECT_EQ(end.status, frontends::kGameEnded) << end.report;
    EXPECT_FALSE(end.inputEnded);
}

// One key short of the end: the game wants it, and the run ends as a front-end's input ends.
TEST(NullFrontEnd, ItsKeysRunningOutEndsTheRunAsInputEnded) {
    const std::string keys = characters(whole_game::startingAt(1));
    frontends::NullFrontEnd null(keys.substr(0, keys.size() - 1));
    const frontends::GameEnd end = frontends::playGame(null, 0);
    EXPECT_TRUE(end.inputEnded);
    EXPECT_EQ(end.status, frontends::kInputEnded);
    EXPECT_EQ(end.report, "zarn2: end of input");
}
