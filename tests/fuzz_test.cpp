#include <gtest/gtest.h>

#include <iostream>

#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "game/globals.h"
#include "pc/machine.h"
#include "tests/fuzz/fuzz_run.h"
#include "tests/fuzz/game_checks.h"

namespace {

constexpr int kMaxKeys = 2000;

bool sameKeys(const std::vector<frontends::ScriptKey>& a,
              const std::vector<frontends::ScriptKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].bytes != b[i].bytes || a[i].ctrlBreak != b[i].ctrlBreak ||
            a[i].waitMs != b[i].waitMs)
            return false;
    return true;
}

}  // namespace

TEST(Fuzz, EveryKeyTheFuzzerTypesReplaysFromItsText) {
    std::vector<frontends::ScriptKey> keys;
    for (int b = 1; b < 256; ++b) keys.push_back({{static_cast<std::uint8_t>(b)}, false, -1});
    for (const auto& k :
         frontends::parseKeys("{Up}{F10}{Del}{Break}{wait 0}x{wait 1500}{Enter}").keys)
        keys.push_back(k);
    const std::string text = frontends::formatKeys(keys);
    EXPECT_TRUE(sameKeys(frontends::parseKeys(text).keys, keys)) << text;
    EXPECT_EQ(frontends::formatKeys(frontends::parseKeys("a{{{Esc} {Down}").keys),
              "a{{{Esc} {Down}");
}

TEST(Fuzz, AFuzzedGamePlaysAgainFromItsKeysAndSeed) {
    fuzz::WalkMemory memory;
    for (std::uint64_t seed : {3u, 4u, 5u}) {
        const fuzz::GameReport g = fuzz::fuzzGame(seed, memory, 400);
        const frontends::Played p = frontends::play(g.keys, static_cast<std::uint32_t>(seed));
        EXPECT_EQ(p.status, g.status) << seed;
        EXPECT_EQ(p.reads, g.reads) << seed;
    }
}

TEST(Fuzz, TheChecksCatchWhatTheyGuard) {
    fuzz::GameChecks checks;
    pc::Machine m;
    EXPECT_NO_THROW(checks.atRead(m, 0));

    m.now = fuzz::GameChecks::kMaxBetweenReads + pc::kMilli;
    EXPECT_THROW(checks.atWait(m), fuzz::Violation);

    zarn::pozice = 0;             // the password prompt
    m.textMemory[2 * 80] = '\\';  // row 2, where no typed password can be
    EXPECT_THROW(checks.atRead(m, 0), fuzz::Violation);

    struct End {
        int status;
        bool outOfKeys, breakTyped, fine;
    };
    for (const End& e :
         {End{0, false, false, true}, End{255, false, true, true}, End{3, true, false, true},
          End{255, false, false, false}, End{3, false, false, false}, End{0, true, false, false},
          End{101, false, false, false}, End{2, false, false, false}}) {
        if (e.fine)
            EXPECT_NO_THROW(fuzz::GameChecks::atEnd(e.status, e.outOfKeys, e.breakTyped));
        else
            EXPECT_THROW(fuzz::GameChecks::atEnd(e.status, e.outOfKeys, e.breakTyped),
                         fuzz::Violation)
                << e.status;
    }
}

// The fuzzer's share of every test run, in shards that run side by side (under the sanitizers
// one run of 300 games took minutes alone). Each is seeded, so a failure fails the same way
// again. A shard that starts one level learns it together and gets deep into it; a level-3
// game is short, so that shard plays more of them.
struct Shard {
    const char* name;
    std::uint64_t seed;
    int startLevel;  // as KeyWalk takes it; 0: any start
    int games;
};

void PrintTo(const Shard& s, std::ostream* o) {
    *o << s.name;
}

class FuzzShard : public testing::TestWithParam<Shard> {};

TEST_P(FuzzShard, RandomGamesKeepEveryInvariant) {
    const Shard& shard = GetParam();
    fuzz::reportKeysOnCrash();
    const fuzz::RunSummary s = fuzz::fuzzGames(shard.seed, shard.games, kMaxKeys, shard.startLevel);
    std::cout << shard.name << ": " << fuzz::describe(s);
    for (const std::string& f : s.failures) ADD_FAILURE() << f;
    EXPECT_EQ(s.games, shard.games);
    // A walk that no longer gets far would still pass the checks above, and prove little.
    switch (shard.startLevel) {
        case 0:
        case 1:
            EXPECT_GT(s.won[1], 0) << "level 1 never won";
            break;
        case 2:
            EXPECT_GT(s.won[2], 0) << "level 2 never won";
            break;
        case 3:
            EXPECT_GT(s.deepest[3], 0) << "no robber put out";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, FuzzShard,
    testing::Values(Shard{"any_a", 2026, 0, 40}, Shard{"any_b", 2027, 0, 40},
                    Shard{"any_c", 2028, 0, 40}, Shard{"any_d", 2029, 0, 40},
                    Shard{"level1_a", 2030, 1, 40}, Shard{"level1_b", 2031, 1, 40},
                    Shard{"level2_a", 2032, 2, 40}, Shard{"level2_b", 2033, 2, 40},
                    Shard{"level3_a", 2034, 3, 100}, Shard{"level3_b", 2035, 3, 100}),
    [](const testing::TestParamInfo<Shard>& i) { return i.param.name; });
