// Scripted games in the castle courtyard: what each key read showed and what the level held.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "levels/level2.h"
#include "recorded_game.h"

namespace zarn {
// Names the flags that are set, so a failed comparison reads as game state.
void PrintTo(const Level2State& s, std::ostream* os);
}  // namespace zarn

namespace level2_game {

// The key that answers every key wait in the scripts below.
inline constexpr char kWait = '.';

using Game = testing_support::Recording<zarn::Level2State>;

// Starts at level 2 with its password, answers the entry story and types `script`, then `after`
// (keys for what follows the level, which the level's script must not depend on).
Game play(std::string_view script, std::string_view after = "");

// The screen of the entry story: the read before the script's first key.
const std::string& entry(const Game& g);

// The level's state once `script` has been played: the scene after its last action.
zarn::Level2State stateAfter(std::string_view script);

// The answer at the foot of a screen: the rows below the empty line that closes a menu, or below
// the heading where there is no menu.
std::vector<std::string> answerRows(const std::string& screen);

// The sixteen steps that win the level, each ending on the scene screen.
struct Step {
    const char* what;
    const char* keys;
};
extern const std::vector<Step> kChain;
// The chain's keys from its first step up to and including step `n` (from 1).
std::string chainTo(int n);

// The six deaths: the keys that make each possible, then the deadly action and its key wait.
struct Death {
    const char* what;
    std::string script;
    std::size_t lines;  // the answer's printed lines
    const char* last;   // its last line, or "" where the wording is ours
};
const std::vector<Death>& deaths();

}  // namespace level2_game
