/*
 * Checks the generator's results and seed after known calls, and both ways Randomize sets the
 * seed.
 */
#include "pc/random.h"

#include <gtest/gtest.h>

#include "support.h"

using testing_support::Rig;

TEST(Random, FollowsTheRunTimeSequenceFromSeedZero) {
    Rig rig;
    const std::uint16_t expected[] = {0, 3, 86, 20, 27, 67, 31, 16};
    for (std::uint16_t e : expected) EXPECT_EQ(pc::Random(100), e);
    EXPECT_EQ(rig.m.randSeed, 694906232u);
}

TEST(Random, SeedStepsAndZeroRange) {
    Rig rig;
    pc::Random(0);
    EXPECT_EQ(rig.m.randSeed, 1u);
    // The seed steps fit seed * 134775813 + 1: 0 gives 1, then 1 gives 134775814.
    pc::Random(65535);
    EXPECT_EQ(rig.m.randSeed, 134775814u);
}

TEST(Random, RandomizeTakesTheDosClockOrTheFixedSeed) {
    Rig rig;
    rig.m.powerOn.clockAtStart = ((13 * 60 + 5) * 60 + 7) * 100 + 42;  // 13:05:07.42
    pc::Randomize();
    EXPECT_EQ(rig.m.randSeed, (((13u << 8) | 5u) << 16) | (7u << 8) | 42u);
    // The clock is still set, so this shows that the fixed seed wins.
    rig.m.powerOn.seed = 1234;
    pc::Randomize();
    EXPECT_EQ(rig.m.randSeed, 1234u);
}
