// The screen told as a plain stream of lines, for screen readers and braille displays: only what
// each screen adds, each line once, highlighted keys as "[n]", a cue wherever the game waits for a
// key, graphic and symbol screens announced in one line.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "pc/clock.h"

namespace pc {
struct Machine;
}

namespace frontends {

// When the narrator looks at the machine.
enum class Moment {
    Frame,  // a frame fell due
    Poll,   // the game asks whether a key is there, between the steps of an animation
    Wait,   // the game blocks until a key comes
    Read,   // the game takes a key
};

// A highlighted character of the text screen: a key the screen offers (a highlighted phrase is
// only stressed). `key` is the character as a line tells it.
struct ScreenKey {
    char key;
    int row, column;
    bool operator==(const ScreenKey&) const = default;
};

// The screen's keys, row by row, left to right; none on a graphic screen.
std::vector<ScreenKey> screenKeys(const pc::Machine& m);

// What the key wait that a cue announced takes.
struct Offer {
    enum class Kind {
        Nothing,  // no cue yet
        AnyKey,   // "(klavesa)"
        Keys,     // "(klavesy: ...)": one of `keys`
        Line,     // "(heslo, Enter)": a typed line
    };
    Kind kind = Kind::Nothing;
    std::string keys;                // each once, in the order they are told
    std::vector<std::string> words;  // the word each key is highlighted in, in the same order
    bool operator==(const Offer&) const = default;
};

// The word of the text screen that the highlighted key at `row`, `column` stands in: its columns
// [from, to), and its text.
struct WordSpan {
    int from, to;
};
WordSpan wordSpanOf(const pc::Machine& m, int row, int column);
std::string wordOf(const pc::Machine& m, int row, int column);

class Narrator {
  public:
    // What there is to say now, as whole lines ending in '\n' (often nothing); while a line is
    // typed, its characters as they come.
    std::string look(const pc::Machine& m, Moment moment);

    // What the latest cue offered.
    const Offer& offer() const { return offer_; }

    // The whole screen told again, as whole lines, with the cue of its key wait: what the player
    // hears on asking for it (the repeat key).
    std::string retell(const pc::Machine& m);

    // How long a picture's words or a polled text screen must stay put before they are told.
    static constexpr pc::Nanos kSettle = 500 * pc::kMilli;
    // A text screen with this many characters, most of them not letters, is a screen of symbols
    // (the rain draws as many in its first 0.16 s); one of this many kinds at most is a field.
    static constexpr int kSymbolCells = 8;
    static constexpr std::size_t kFieldKinds = 3;

    // What a screen of symbols is told as: "[dest znaku]" or "[pole symbolu]".
    enum class Symbols { None, Rain, Field };

  private:
    std::string lookAtPicture(const pc::Machine& m, Moment moment);
    std::string lookAtSymbols(const pc::Machine& m);
    std::string lookAtText(const pc::Machine& m, Moment moment);
    // The typed line's characters since the last look (and a rubbed-out one as "\b \b").
    std::string echo(const pc::Machine& m);
    static Offer keysOffer(const pc::Machine& m, const std::vector<ScreenKey>& keys);
    static std::string cueText(const Offer& offer);
    static std::string pictureLine(const std::string& what);
    std::string symbolsLine() const;

    int mode_ = -1;
    bool cued_ = false;      // the wait for the coming key has had its cue
    bool lineCued_ = false;  // the line being typed has had its cue
    Offer offer_;            // the latest cue's
    Offer textOffer_;        // the last cue of a text screen
    // Text screens.
    std::vector<std::string> lastRows_;
    std::map<std::string, std::vector<std::string>> byHeading_;
    std::string textSnapshot_;
    pc::Nanos textChangedAt_ = 0;
    // The line being typed: where it starts on the screen, and how much of it has been echoed.
    int lineStart_ = -1;
    std::string echoed_;
    bool echoOpen_ = false;            // an echo ends the output without its line end yet
    Symbols symbols_ = Symbols::None;  // the screen of symbols told, until it is gone
    // Graphic screens.
    std::string words_;
    std::string wordsTold_;
    bool pictureTold_ = false;
    pc::Nanos wordsChangedAt_ = 0;
};

}  // namespace frontends
