// The faithful test (docs/FAITHFUL.md) for good: whole games played now must show what the
// goldens in tests/faithful/ recorded, read for read: the emulated time, the mode, text and
// graphics memory, the palette, and every line of the transcript.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "faithful_golden.h"
#include "faithful_record.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "tests/fuzz/fuzz_run.h"
#include "whole_game.h"

namespace {

struct Game {
    const char* name;
    std::string keys;
    std::optional<std::uint32_t> seed;
};

void PrintTo(const Game& g, std::ostream* o) {
    *o << g.name;
}

const Game kGames[] = {
    {"walk_level1", whole_game::startingAt(1), std::nullopt},
    {"walk_level2", whole_game::startingAt(2), std::nullopt},
    {"walk_level3", whole_game::startingAt(3), std::nullopt},
    {"walk_seed0", whole_game::startingAt(1), 0},
    {"walk_seed12345", whole_game::startingAt(1), 12345},
    // The help, the paper, the quit screen left with a key that is not A, then quitting with Esc.
    {"help_and_quit", scene_keys::startAtLevel(1) + "n-p-qx{Esc}a", std::nullopt},
    // Ctrl-Break on the title in 13h, and on the courtyard in text mode.
    {"break_title", "{Enter}{Break}", std::nullopt},
    {"break_courtyard", scene_keys::startAtLevel(2) + "-vb.{Break}", std::nullopt},
};

// The game `number` of fuzz run `run` that differs, written out to be played again on both builds.
std::string replayAdvice(const std::string& run, std::size_t number, std::uint64_t seed,
                         const std::string& keys, const std::string& reads) {
    const std::string base = run + "_game_" + std::to_string(number);
    return "Game " + std::to_string(number) +
           " is the first that differs; zarn2 --headless --seed " +
           std::to_string(static_cast<std::uint32_t>(seed)) + " --keys-file " +
           faithful::writeInBuild(base + ".keys", keys) +
           " --transcript - plays it again (on the build before the change too), and its record"
           " of every read now is " +
           faithful::writeInBuild(base + ".reads", reads) + ".";
}

class Faithful : public testing::TestWithParam<Game> {};

TEST_P(Faithful, TheGamePlaysAsItsGoldenRecords) {
    const Game& g = GetParam();
    const faithful::Record r = faithful::record(g.keys, g.seed);
    // The keys as a keys file, for a test of an installed zarn2 (debian/tests/whole-game).
    EXPECT_TRUE(faithful::matchesFaithful(frontends::formatKeys(frontends::parseKeys(g.keys).keys),
                                          std::string(g.name) + ".keys"));
    EXPECT_TRUE(faithful::matchesFaithful(r.reads, std::string(g.name) + ".reads"));
    EXPECT_TRUE(faithful::matchesFaithful(r.transcript, std::string(g.name) + ".transcript"));
}

INSTANTIATE_TEST_SUITE_P(WholeGames, Faithful, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<Game>& i) { return i.param.name; });

// Seeded fuzz runs: the walk picks each key by what the screen shows, so a game that behaves
// otherwise is typed otherwise from there on. A run's golden keeps one line per game, with the
// record of its reads and its transcript as checks; for a game that differs, the test writes its
// keys and its record in full, to compare with the same from the build before the change. Three
// runs of 100 games side by side, as the sanitizers' build would take a minute over one of 300.
class FaithfulFuzz : public testing::TestWithParam<std::uint64_t> {};

TEST_P(FaithfulFuzz, ASeededFuzzRunPlaysAsItsGoldenRecords) {
    constexpr int kGamesPlayed = 100, kMaxKeys = 300;
    const std::string run = "fuzz_" + std::to_string(GetParam()), name = run + ".games";
    std::vector<std::string> lines, keys, reads;
    std::vector<std::uint64_t> seeds;
    fuzz::fuzzGames(
        GetParam(), kGamesPlayed, kMaxKeys, 0, [&](std::uint64_t seed, const fuzz::GameReport& g) {
            const faithful::Record r = faithful::record(g.keys, static_cast<std::uint32_t>(seed));
            lines.push_back("game " + std::to_string(lines.size() + 1) +
                            " seed=" + std::to_string(seed) + " count=" + std::to_string(g.reads) +
                            " reads=" + faithful::checkOf(r.reads) +
                            " transcript=" + faithful::checkOf(r.transcript) + "\n");
            keys.push_back(g.keys);
            reads.push_back(r.reads);
            seeds.push_back(seed);
        });
    std::string all;
    for (const std::string& l : lines) all += l;
    const testing::AssertionResult same = faithful::matchesFaithful(all, name);
    if (same) return;
    std::size_t differing = 0;
    const std::vector<std::string> golden = faithful::goldenLines(name);
    while (differing < lines.size() && differing < golden.size() &&
           lines[differing] == golden[differing] + "\n")
        ++differing;
    ADD_FAILURE() << same.message() << "\n"
                  << (differing < lines.size() ? replayAdvice(run, differing + 1, seeds[differing],
                                                              keys[differing], reads[differing])
                                               : std::string());
}

INSTANTIATE_TEST_SUITE_P(Runs, FaithfulFuzz, testing::Values(2026u, 2027u, 2028u),
                         [](const testing::TestParamInfo<std::uint64_t>& i) {
                             return "seed" + std::to_string(i.param);
                         });

}  // namespace
