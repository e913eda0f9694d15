// Scripted games in the prison cell.
#pragma once

#include <string>
#include <string_view>

#include "levels/level1.h"
#include "recorded_game.h"
#include "scene_keys.h"

namespace level1_game {

using Game = testing_support::Recording<zarn::Level1State>;

// Plays from the start of the program up to the first scene screen of the cell, then `keys`,
// then `after` (the keys of whatever scene follows the cell); g.at(n) is the read of the n-th
// key typed in the cell. The scripts end key waits with "-", which means nothing on the scene or
// in a menu, so a missing wait shows as a wrong screen.
inline Game play(std::string_view keys, std::string_view after = "") {
    return testing_support::record<zarn::Level1State>(scene_keys::startAtLevel(1),
                                                      std::string(keys) + std::string(after));
}

inline bool isSceneScreen(const std::string& screen) {
    return screen.starts_with("VEZENI\n");
}

}  // namespace level1_game
