// Scripted games in the castle courtyard: what each key read showed and what the level held.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/play.h"
#include "levels/level2.h"

namespace zarn {
// Names the flags that are set, so a failed comparison reads as game state.
void PrintTo(const Level2State& s, std::ostream* os);
}  // namespace zarn

namespace level2_game {

// The key that answers every key wait in the scripts below.
inline constexpr char kWait = '.';

struct Game {
    frontends::Played played;
    std::vector<std::string> screens;  // the screen at each key read, from the program's start
    // The level's state at each key read while the level runs, nothing elsewhere.
    std::vector<std::optional<zarn::Level2State>> states;
    std::size_t before = 0;  // key reads before the first key of the level's script

    // At the read of the level script's key `k` (from 0).
    const std::string& screenAt(std::size_t k) const { return screens.at(before + k); }
    const std::optional<zarn::Level2State>& stateAt(std::size_t k) const {
        return states.at(before + k);
    }
    // The screen of the entry story.
    const std::string& entry() const { return screens.at(before - 1); }
    bool shown(std::string_view row) const;  // some screen has this row
    // Whether every read after the script's first `keys` keys came with the level gone (a
    // cut-scene, the next level).
    bool levelEndedAfter(std::size_t keys) const;
};

// Starts at level 2 with its password, answers the entry story and types `script`, then `after`
// (keys for what follows the level, which the level's script must not depend on).
Game play(std::string_view script, std::string_view after = "");

// The level's state once `script` has been played: the scene after its last action.
zarn::Level2State stateAfter(std::string_view script);

// The key reads that a script of the --keys language answers.
std::size_t keyCount(std::string_view script);

// The rows of `screen` up to its last non-blank one.
std::vector<std::string> rows(const std::string& screen);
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
