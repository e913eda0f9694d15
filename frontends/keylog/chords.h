// The chords the game never reads, the same in every front-end wherever the platform lets the
// program have them: Ctrl+S saves, Ctrl+O loads the quick save, Ctrl+U undoes (and Ctrl+Z where
// it does not suspend the program, as it does in a terminal), Ctrl+Y redoes, Ctrl+R starts the
// level again, Ctrl+L switches the language, Ctrl+K lists the keys and Ctrl+Q quits. F1, the
// menu, is a key of its own (menu::kScanF1).
#pragma once

#include <cctype>
#include <optional>

#include "frontends/keylog/session.h"

namespace frontends::keylog {

// The chord of Ctrl and `letter`, if it is one.
inline std::optional<Ask> chordOf(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'S':
            return Ask::Save;
        case 'O':
            return Ask::Load;
        case 'U':
        case 'Z':
            return Ask::Undo;
        case 'Y':
            return Ask::Redo;
        case 'R':
            return Ask::Restart;
        case 'L':
            return Ask::Language;
        case 'K':
            return Ask::Keys;
        case 'Q':
            return Ask::Quit;
        default:
            return std::nullopt;
    }
}

}  // namespace frontends::keylog
