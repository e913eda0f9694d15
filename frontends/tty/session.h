// A person's session in a terminal as a stage for the one game runner: the terminal taken over,
// the real-time clock fed by its keys and by the front-end's presenter, and the ways a session
// ends.
#pragma once

#include <optional>
#include <string>

#include "frontends/common/realtime_clock.h"
#include "frontends/common/run_game.h"
#include "frontends/tty/tty.h"
#include "frontends/tty/tty_input.h"

namespace frontends::tty {

class Session : public Stage {
  public:
    // Takes over the terminal on standard input and output.
    Session();

    pc::Host& host() override { return *clock_; }
    // The terminal is put back first, so the report lands on the shell's screen.
    void finish(pc::Machine&, int) override { tty_.restore(); }
    // A terminating signal is raised again, so the parent sees how the game ended.
    void afterReport() override;

    Tty& tty() { return tty_; }
    // The front-end's presenter: the keys are read and the clock runs once it is there.
    TtyInput& present(Presenter& screen);

  private:
    Tty tty_;
    std::optional<TtyInput> keys_;
    std::optional<RealTimeClock> clock_;
};

// "" when standard input and output are a terminal to play in, else why not.
std::string whyNoTerminalHere();

// Whether the locale (LC_ALL, LC_CTYPE, LANG, the first one set) speaks UTF-8.
bool localeIsUtf8();

}  // namespace frontends::tty
