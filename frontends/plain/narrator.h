// The screen told as a plain stream of lines, for screen readers and braille displays: only what
// each screen adds, each line once, highlighted keys as "[n]", a cue wherever the game waits for a
// key, graphic and symbol screens announced in one line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pc/clock.h"

namespace pc {
struct Machine;
}

namespace frontends::plain {

// When the narrator looks at the machine.
enum class Moment {
    Frame,  // a frame fell due
    Poll,   // the game asks whether a key is there, between the steps of an animation
    Wait,   // the game blocks until a key comes
    Read,   // the game takes a key
};

class Narrator {
  public:
    // What there is to say now, as whole lines ending in '\n' (often nothing).
    std::string look(const pc::Machine& m, Moment moment);

    // How long a picture's words or a polled text screen must stay put before they are told.
    static constexpr pc::Nanos kSettle = 500 * pc::kMilli;
    // A text screen with this many characters, most of them not letters, is a field of symbols.
    static constexpr int kSymbolCells = 40;

  private:
    std::string lookAtPicture(const pc::Machine& m, Moment moment);
    std::string lookAtSymbols(const pc::Machine& m, Moment moment);
    std::string lookAtText(const pc::Machine& m, Moment moment);
    static std::string keysCue(const std::vector<std::string>& rows);

    int mode_ = -1;
    bool cued_ = false;      // the wait for the coming key has had its cue
    bool lineCued_ = false;  // the line being typed has had its cue
    std::string cue_;        // the last cue of a text screen
    // Text screens.
    std::vector<std::string> lastRows_;
    std::map<std::string, std::vector<std::string>> byHeading_;
    std::string textSnapshot_;
    pc::Nanos textChangedAt_ = 0;
    // Symbol screens.
    bool symbolsSeen_ = false;
    bool symbolsTold_ = false;
    std::string symbolSnapshot_;
    // Graphic screens.
    std::string words_;
    std::string wordsTold_;
    bool pictureTold_ = false;
    pc::Nanos wordsChangedAt_ = 0;
};

}  // namespace frontends::plain
