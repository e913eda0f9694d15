// Scripted games in the prison cell: what was on the screen, and what the cell's state was, each
// time the game read a key there.
#pragma once

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/screen_text.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/play.h"
#include "levels/level1.h"
#include "levels/watch.h"
#include "scene_keys.h"

namespace level1_testing {

struct CellRead {
    std::string screen;  // the 25 rows, as the transcript shows them
    zarn::Level1State state;
};

struct CellGame {
    frontends::Played played;
    // Every key read made while the cell ran, from its first scene screen on: cell[n] is the
    // moment the n-th key typed in the cell (from 0) was read.
    std::vector<CellRead> cell;
};

// Plays from the start of the program up to the first scene screen of the cell, then `keys`,
// then `after` (the keys of whatever scene follows the cell). The scripts end key waits with
// "-", which means nothing on the scene or in a menu, so a missing wait shows as a wrong screen.
inline CellGame playCell(std::string_view keys, std::string_view after = "") {
    CellGame g;
    const std::string script = scene_keys::startAtLevel(1) + std::string(keys) + std::string(after);
    g.played = frontends::play(script, std::nullopt, [&g](const pc::Machine& m, int) {
        if (const zarn::Level1State* s = zarn::Watched<zarn::Level1State>::current)
            g.cell.push_back({frontends::screenRows(m), *s});
    });
    return g;
}

// How many key reads the game makes for `keys`: one per character a key delivers.
inline std::size_t readsOf(std::string_view keys) {
    std::size_t n = 0;
    for (const frontends::ScriptKey& k : frontends::parseKeys(keys).keys) n += k.bytes.size();
    return n;
}

inline std::vector<std::string> rowsOf(const std::string& screen) {
    std::vector<std::string> rows;
    std::istringstream in(screen);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

inline bool isSceneScreen(const std::string& screen) {
    return screen.starts_with("VEZENI\n");
}

}  // namespace level1_testing
