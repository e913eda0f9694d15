// A person's session in a terminal as a stage for the one game runner: the real-time clock fed by
// the terminal's keys and the front-end's presenter, and the ways a session ends.
#pragma once

#include "frontends/common/person_host.h"
#include "frontends/common/run_game.h"
#include "frontends/tty/tty.h"
#include "frontends/tty/tty_input.h"

namespace frontends::tty {

class Session : public Stage {
  public:
    // `input` is `keys`, or a front-end's own source around them.
    Session(Tty& t, TtyInput& keys, InputSource& input, Presenter& screen, const Options& o)
        : tty_(t), keys_(keys), person_(input, screen, o) {}

    pc::Host& host() override { return person_.host(); }
    keylog::Session* session() override { return &person_.session(); }
    // The terminal is put back first, so the report lands on the shell's screen.
    void finish(pc::Machine&, int) override;
    // A terminating signal is raised again, so the parent sees how the game ended.
    void afterReport() override;

  private:
    Tty& tty_;
    TtyInput& keys_;
    PersonHost person_;
};

// Whether the locale (LC_ALL, LC_CTYPE, LANG, the first one set) speaks UTF-8.
bool localeIsUtf8();

}  // namespace frontends::tty
