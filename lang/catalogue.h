// The languages the game's lines are printed in. Czech is the game's own; every other language is
// a GNU gettext catalogue (po/CODE.po, the Czech line as msgid) compiled into the program.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

inline constexpr std::string_view kCzech = "cs";
// The language of the command line: --help, the manual page, and the errors written before the
// game starts (when the language to play is not known yet: a replay's log names it).
inline constexpr std::string_view kCommandLine = "en";

// Chooses the language by its code; false (and no change) for a code with no catalogue.
bool choose(std::string_view code);
std::string_view chosen();
// "cs" and the code of every compiled catalogue, in order.
std::vector<std::string_view> codes();
// The codes of the compiled catalogues: every language but Czech.
std::vector<std::string_view> translations();
// What a language is called in itself: its catalogue's translation of Czech's own name, this
// (lineIn(code, kLanguageName)): the page's switch (web/page.js, LANGUAGE_NAME), its links and the
// menu entry's actions name the languages so.
inline constexpr std::string_view kLanguageName = "Cesky";

// The line in the chosen language: the Czech line itself in Czech, else its catalogue entry. A
// line the catalogue lacks is given in Czech, and the observer hears of it.
std::string_view line(std::string_view czech);

// The line in the language `code` (Czech for a code without a catalogue), whichever is chosen.
std::string_view lineIn(std::string_view code, std::string_view czech);

// A front-end's message to the player, outside the game's screen ("saved", "undone"): looked up
// as a line, under a name of its own so that the catalogue marks it as a message, which the rules
// of the game's lines (highlighted letters, rows) do not bind. Each %s of the line in the chosen
// language takes the next of `values` (a path, a number, why something failed), so that a
// translation puts them where its words need them.
std::string message(std::string_view czech, std::initializer_list<std::string_view> values = {});

// A message made now and said later, in the language of whoever is told then (message, lineIn):
// marked so that the catalogue has it.
constexpr std::string_view messageId(std::string_view czech) {
    return czech;
}

// Chooses a language while it lives (the command line's, for its errors), and gives the one
// chosen before back at its end.
class Choosing {
  public:
    explicit Choosing(std::string_view code) : before_(chosen()) { choose(code); }
    ~Choosing() { choose(before_); }
    Choosing(const Choosing&) = delete;
    Choosing& operator=(const Choosing&) = delete;

  private:
    std::string_view before_;
};

// Who hears of a line the chosen catalogue lacks (nobody by default; the tests listen).
void onMissing(std::function<void(std::string_view czech)> observer);

}  // namespace lang
