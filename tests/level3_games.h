// Scripted games of level 3: the keys that reach its places, and what every key read saw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/screen_text.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/play.h"
#include "levels/level3.h"
#include "levels/watch.h"
#include "pc/machine.h"
#include "scene_keys.h"

namespace level3_games {

// What one key read saw.
struct Read {
    std::string screen;                     // as the transcript writes it
    std::vector<std::uint8_t> cells;        // text memory: character, attribute, ...
    std::optional<zarn::stav_tlupy> state;  // while level 3 runs

    bool shows(std::string_view text) const { return screen.find(text) != std::string::npos; }

    // The rows of the screen, from the top.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        std::size_t begin = 0;
        for (std::size_t end; (end = screen.find('\n', begin)) != std::string::npos;
             begin = end + 1)
            out.push_back(screen.substr(begin, end - begin));
        return out;
    }
    // How many rows are in use: up to the last one that is not empty.
    int rowsUsed() const {
        const std::vector<std::string> r = rows();
        int used = 0;
        for (int i = 0; i < static_cast<int>(r.size()); ++i)
            if (!r[i].empty()) used = i + 1;
        return used;
    }

    // The attribute of the first cell of `text` on the text screen, when it stands there
    // unbroken within one row.
    std::optional<std::uint8_t> attributeOf(std::string_view text) const {
        for (int row = 0; row < 25; ++row) {
            std::string line;
            for (int col = 0; col < 80; ++col)
                line += static_cast<char>(cells[2 * (row * 80 + col)]);
            const std::size_t at = line.find(text);
            if (at != std::string::npos) return cells[2 * (row * 80 + static_cast<int>(at)) + 1];
        }
        return std::nullopt;
    }
};

struct Game {
    frontends::Played played;
    std::vector<Read> reads;
    std::size_t scripted = 0;  // characters the keys deliver

    // The game ended by itself on exactly the keys it was given.
    bool endedOnItsKeys() const {
        return !played.outOfKeys && played.status == 0 &&
               static_cast<std::size_t>(played.reads) == scripted;
    }
    // The last read while level 3 ran.
    const Read& lastInLevel() const {
        for (std::size_t i = reads.size(); i-- > 0;)
            if (reads[i].state) return reads[i];
        return reads.front();
    }
    // The first read whose screen shows `text`, or -1.
    int firstShowing(std::string_view text) const {
        for (std::size_t i = 0; i < reads.size(); ++i)
            if (reads[i].shows(text)) return static_cast<int>(i);
        return -1;
    }
};

// Keys from the program's start to the band view: the password, then the opening's two waits.
inline std::string start() {
    return scene_keys::startAtLevel(3) + "xx";
}

// How many characters `keys` deliver: one read each.
inline std::size_t charactersOf(const std::string& keys) {
    std::size_t n = 0;
    for (const frontends::ScriptKey& k : frontends::parseKeys(keys).keys) n += k.bytes.size();
    return n;
}

// Plays `keys` after start(); every key read is recorded.
inline Game play(const std::string& keys) {
    Game g;
    const std::string all = start() + keys;
    g.scripted = charactersOf(all);
    g.played = frontends::play(all, std::nullopt, [&g](const pc::Machine& m, int) {
        Read r;
        r.screen = frontends::screenRows(m);
        r.cells.assign(m.textMemory.begin(), m.textMemory.end());
        if (const zarn::stav_tlupy* s = zarn::Watched<zarn::stav_tlupy>::current) r.state = *s;
        g.reads.push_back(std::move(r));
    });
    return g;
}

// Looks the band over: the band menu, R, the wait after the roll call's introduction.
inline const std::string rollCall = "TRx";
// The boss announces the search.
inline const std::string search = "SPx";

// The shortest winning order, deal by deal after rollCall + search; each deal ends with the waits
// of its passage and its drop line.
inline const std::vector<std::string> shortestOrder = {
    "KJxKHx",    // Ken: everything is "na houby", then the mushrooms
    "JMHxxxxx",  // Jim eats them, drops the magic
    "SMMxxxx",   // the boss falls to the magic, drops the reset
    "PMRxx",     // Pete resets himself, drops the Error
    "TMCxx",     // Tom sinks into the Error, drops the joke
    "ZMVxxx",    // Zak sinks into the joke, drops the book
    "KMKx",      // Ken sinks into the book; the mushrooms are held: no drop
};

// Entering the ring at Tom's joke instead; Tom goes last, with his drop held already.
inline const std::vector<std::string> jokeFirstOrder = {
    "TVxx",      // Tom tells the joke
    "ZMVxxx",    // Zak sinks into it, drops the book
    "KMKxx",     // Ken sinks into the book, drops the mushrooms
    "JMHxxxxx",  // Jim eats them, drops the magic
    "SMMxxxx",   // the boss, drops the reset
    "PMRxx",     // Pete, drops the Error
    "TMCx",      // Tom sinks into the Error; the joke is held: no drop
};

inline std::string joined(const std::vector<std::string>& steps) {
    std::string keys;
    for (const std::string& s : steps) keys += s;
    return keys;
}

// After the last deal: the win text's wait, the matrix rain, the closing story.
inline std::string afterWin() {
    return "x" + scene_keys::matrixRain + scene_keys::outro;
}

// The inventory lines of the roll call, all six held, in the order they are listed.
inline const std::vector<std::string> inventoryLines = {
    "mas Chybu v Matrixu(R)",
    "mas houby, na ktere to vsechno je",
    "mas knihu \"Uvod k Jemnemu uvodu k Pocatecnim studiim o smyslu zivota\"",
    "mas silene vtipny zkontrolovany vtip \"sli dva a prostredni upadl\"",
    "mas RESET pocitace (bacha!)",
    "mas cernou magii",
};

// A death of level 3: the keys after start() up to the wait after its last line, and that line's
// opening, which stands on the screen at that wait.
struct Death {
    const char* what;
    std::string keys;
    std::string lastLine;
};

inline std::vector<Death> sceneDeaths() {
    return {
        {"overpowering the band", "TPx", "Hrdinne jsi padl."},
        {"Jim on the meaning of life", rollCall + "JJx", "kdo chce kam, pomozme mu tam"},
        {"Jim's magic", rollCall + "JZxJDxx", "CERNA"},
        {"Tom's humour", rollCall + "THxxxx", "Kontrolor humoru ti rekl"},
        {"the Cretan", rollCall + "ZKx", "(Nebyl totiz jenom filozof"},
        {"a second shooter", rollCall + "PSxPSx", "Citis, jak te chyba"},
        {"cheering Ken up", rollCall + "KRx", "Loupeznik Mrzout te rozrezal"},
        {"the boss's name", rollCall + "SAx", "Sef loupezniku te rozsekal"},
    };
}

}  // namespace level3_games
