// Scripted games of level 3: the keys that reach its places, and what every key read saw.
#pragma once

#include <string>
#include <vector>

#include "levels/level3.h"
#include "recorded_game.h"
#include "scene_keys.h"

namespace level3_game {

using Game = testing_support::Recording<zarn::stav_tlupy>;
using Read = testing_support::Read<zarn::stav_tlupy>;

// Keys from the program's start to the band view: the password, then the opening's two waits.
inline std::string start() {
    return scene_keys::startAtLevel(3) + "xx";
}

// Plays `keys` after start(); every key read is recorded, g.reads[0] being the logo's.
inline Game play(const std::string& keys) {
    return testing_support::record<zarn::stav_tlupy>(start(), keys);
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

}  // namespace level3_game
