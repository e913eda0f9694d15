// Scripted games recorded read by read: the screen, the text memory and the running level's
// state each time the game read a key. One recorder for every level; a level's own header
// knows only the keys that reach it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/screen_text.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "levels/watch.h"
#include "pc/machine.h"
#include "screen_rows.h"

namespace testing_support {

// How many key reads `keys` (the --keys language) answer: one per character a key delivers,
// so a key without a character code counts twice (its 0, then its scan code).
inline std::size_t readsOf(std::string_view keys) {
    std::size_t n = 0;
    for (const frontends::ScriptKey& k : frontends::parseKeys(keys).keys) n += k.bytes.size();
    return n;
}

// What one key read saw.
template <typename State>
struct Read {
    std::string screen;               // as the transcript writes it
    std::vector<std::uint8_t> cells;  // text memory: character, attribute, ...
    std::optional<State> state;       // while the level that owns State runs

    bool shows(std::string_view text) const { return screen.find(text) != std::string::npos; }
    std::vector<std::string> rows() const { return rowsOf(screen); }

    // The attribute of the first cell of `text` on the text screen, when it stands there
    // unbroken within one row.
    std::optional<std::uint8_t> attributeOf(std::string_view text) const {
        for (int row = 0; row < pc::kTextRows; ++row) {
            std::string line;
            for (int col = 0; col < pc::kTextColumns; ++col)
                line += static_cast<char>(cells[2 * (row * pc::kTextColumns + col)]);
            const std::size_t at = line.find(text);
            if (at != std::string::npos)
                return cells[2 * (row * pc::kTextColumns + static_cast<int>(at)) + 1];
        }
        return std::nullopt;
    }
};

template <typename State>
struct Recording {
    frontends::Played played;
    std::vector<Read<State>> reads;  // every key read, from the program's start
    std::size_t before = 0;          // reads before the script's first key
    std::size_t scripted = 0;        // reads that all the keys given answer

    // The read of the script's key `k` (from 0).
    const Read<State>& at(std::size_t k) const { return reads.at(before + k); }

    // The game ended by itself on exactly the keys it was given.
    bool endedOnItsKeys() const {
        return !played.outOfKeys && played.status == 0 &&
               static_cast<std::size_t>(played.reads) == scripted;
    }
    // How many reads were made while the level ran.
    std::size_t readsInLevel() const {
        return static_cast<std::size_t>(std::count_if(
            reads.begin(), reads.end(), [](const Read<State>& r) { return r.state.has_value(); }));
    }
    // The last read while the level ran.
    const Read<State>& lastInLevel() const {
        for (std::size_t i = reads.size(); i-- > 0;)
            if (reads[i].state) return reads[i];
        return reads.at(0);
    }
    // Whether every read after the script's first `keys` keys came with the level gone (a
    // cut-scene, the next level).
    bool levelEndedAfter(std::size_t keys) const {
        return std::none_of(reads.begin() + static_cast<std::ptrdiff_t>(before + keys), reads.end(),
                            [](const Read<State>& r) { return r.state.has_value(); });
    }
    // Some screen has this row.
    bool shown(std::string_view row) const {
        return std::any_of(reads.begin(), reads.end(), [&](const Read<State>& r) {
            const std::vector<std::string> rows = r.rows();
            return std::find(rows.begin(), rows.end(), row) != rows.end();
        });
    }
    // The first read whose screen shows `text`, or -1.
    int firstShowing(std::string_view text) const {
        for (std::size_t i = 0; i < reads.size(); ++i)
            if (reads[i].shows(text)) return static_cast<int>(i);
        return -1;
    }
};

// Plays `lead` (the keys that reach the part under test), then `script`, recording every read.
template <typename State>
Recording<State> record(std::string_view lead, std::string_view script) {
    Recording<State> g;
    const std::string keys = std::string(lead) + std::string(script);
    g.before = readsOf(lead);
    g.scripted = readsOf(keys);
    g.played = frontends::play(keys, std::nullopt, [&g](const pc::Machine& m, int) {
        Read<State> r;
        r.screen = frontends::screenRows(m);
        r.cells.assign(m.textMemory.begin(), m.textMemory.end());
        if (const State* s = zarn::Watched<State>::current) r.state = *s;
        g.reads.push_back(std::move(r));
    });
    return g;
}

}  // namespace testing_support
