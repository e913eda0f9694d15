// The stage of the front-ends a person plays in a terminal (the terminal, plain mode), for the one
// game runner: the terminal taken over, the real-time clock (under the key log's session) fed by
// its keys and by the front-end's presenter, and the ways such a game ends.
#pragma once

#include <optional>
#include <string>

#include "frontends/common/live_game.h"
#include "frontends/common/run_game.h"
#include "frontends/tty/tty.h"
#include "frontends/tty/tty_input.h"

namespace frontends::tty {

class TtyStage : public Stage {
  public:
    // Takes over the terminal on standard input and output, for a game that starts as `start` says.
    explicit TtyStage(PersonStart start);

    pc::Host& host() override { return person_->host(); }
    keylog::Session* session() override { return &person_->session(); }
    // The terminal is put back first, so the report lands on the shell's screen; a terminating
    // signal that ended the game is raised again after it.
    void finish(pc::Port&, GameEnd& end) override;

    Tty& tty() { return tty_; }
    // The terminal's keys, which tell `screen` when the terminal was disturbed.
    TtyInput& readKeys(Presenter& screen);
    // Connects the game's clock to `input` (the keys, or a front-end's own source around them)
    // and `screen`; the game runner plays it once the stage is open.
    void connect(InputSource& input, Presenter& screen);

  private:
    PersonStart start_;  // how the game starts, until connect hands it over
    Tty tty_;
    std::optional<TtyInput> keys_;
    std::optional<LiveGame> person_;
};

// "" when standard input and output are a terminal to play in, else why not.
std::string whyNoTerminalHere();

// Whether the locale (LC_ALL, LC_CTYPE, LANG, the first one set) speaks UTF-8.
bool localeIsUtf8();
// The 8-bit character set the locale names (cs_CZ.ISO-8859-2, LANG=C: ASCII), as a decoder takes
// it; none in a UTF-8 locale.
std::optional<EightBitSet> localeEightBit();

}  // namespace frontends::tty
