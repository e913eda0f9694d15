// The chords the game never reads, the same in every front-end wherever the platform lets the
// program have them, in one table: Ctrl+S saves, Ctrl+O loads the quick save, Ctrl+U undoes (and
// Ctrl+Z where it does not suspend the program, as it does in a terminal), Ctrl+Y redoes, Ctrl+E
// starts the level again, Ctrl+L switches the language, Ctrl+K lists the keys, Ctrl+Q quits, and
// Ctrl+R tells the screen again. F1, the menu, is a key of its own (menu::kScanF1). No letter a
// browser keeps for itself (N, T, W).
#pragma once

#include <cctype>
#include <optional>

#include "frontends/keylog/session.h"

namespace frontends::keylog {

struct Chord {
    char letter;
    Ask ask;
};

inline constexpr Chord kChords[] = {
    {'S', Ask::Save},    {'O', Ask::Load},     {'U', Ask::Undo}, {'Z', Ask::Undo}, {'Y', Ask::Redo},
    {'E', Ask::Restart}, {'L', Ask::Language}, {'K', Ask::Keys}, {'Q', Ask::Quit},
};

// The repeat key: the whole screen told again, by the front-ends that tell it in words.
inline constexpr char kRepeatLetter = 'R';

// The chord of Ctrl and `letter`, if it is one.
inline std::optional<Ask> chordOf(char letter) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    for (const Chord& c : kChords)
        if (c.letter == upper) return c.ask;
    return std::nullopt;
}

}  // namespace frontends::keylog
