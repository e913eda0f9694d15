// Random games in this process: many per second, each checked at every key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "tests/fuzz/key_walk.h"

namespace fuzz {

struct GameReport {
    int status = 0;
    bool outOfKeys = false;
    bool died = false;
    int reads = 0;
    int firstLevel = 0;  // the level play started at (0: the game never got that far)
    int lastLevel = 0;   // the last level reached, 4 once level 3 was won
    pc::Nanos longestGap = 0;
    std::array<int, 4> deepest{};  // per level 1-3, as LevelChecks counts
    std::string failure;           // empty when every check held
    std::string keys;              // the --keys text that plays the game again
};

struct RunSummary {
    int games = 0;
    long reads = 0;
    int died = 0, quit = 0, broken = 0, outOfKeys = 0;
    std::array<int, 5> reached{};  // per level 1-3: games that played it; [4]: games won
    std::array<int, 4> won{};      // per level 1-3: games that won it
    std::array<int, 4> deepest{};
    pc::Nanos longestGap = 0;
    std::vector<std::string> failures;  // one report per failed game
};

// One game of at most `maxKeys` keys, the walk seeded with `seed`, starting as KeyWalk says.
GameReport fuzzGame(std::uint64_t seed, WalkMemory& memory, int maxKeys, int startLevel = 0);

// Told of each game of a run as it ends, with the walk's seed (which is also the game's --seed).
using GameObserver = std::function<void(std::uint64_t seed, const GameReport&)>;

// `games` games, the walk of game i seeded from `seed` and i, sharing what they learn.
RunSummary fuzzGames(std::uint64_t seed, int games, int maxKeys, int startLevel = 0,
                     const GameObserver& eachGame = {});

// The run's figures, a few lines for a person.
std::string describe(const RunSummary& s);

// A failed game as a command that plays it again.
std::string replayReport(std::uint64_t seed, const GameReport& g);

// Makes a crash (a fatal signal, a sanitizer's report) print the keys of the game being fuzzed
// on stderr first, so that it can be played again.
void reportKeysOnCrash();

}  // namespace fuzz
