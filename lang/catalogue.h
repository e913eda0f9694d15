// The languages the game's lines are printed in. Czech is the game's own; every other language is
// a GNU gettext catalogue (po/CODE.po, the Czech line as msgid) compiled into the program.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace lang {

inline constexpr std::string_view kCzech = "cs";

// Chooses the language by its code; false (and no change) for a code with no catalogue.
bool choose(std::string_view code);
std::string_view chosen();
// "cs" and the code of every compiled catalogue, in order.
std::vector<std::string_view> codes();
// The codes of the compiled catalogues: every language but Czech.
std::vector<std::string_view> translations();

// The line in the chosen language: the Czech line itself in Czech, else its catalogue entry. A
// line the catalogue lacks is given in Czech, and the observer hears of it.
std::string_view line(std::string_view czech);

// The line in the language `code` (Czech for a code without a catalogue), whichever is chosen.
std::string_view lineIn(std::string_view code, std::string_view czech);

// A front-end's message to the player, outside the game's screen ("saved", "undone"): looked up
// as a line, under a name of its own so that the catalogue marks it as a message, which the rules
// of the game's lines (highlighted letters, rows) do not bind.
inline std::string_view message(std::string_view czech) {
    return line(czech);
}

// Who hears of a line the chosen catalogue lacks (nobody by default; the tests listen).
void onMissing(std::function<void(std::string_view czech)> observer);

}  // namespace lang
