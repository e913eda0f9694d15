// A person's session in a terminal, from the first key to the way it ends.
#pragma once

#include "frontends/options.h"
#include "frontends/tty/tty.h"
#include "frontends/tty/tty_host.h"

namespace frontends::tty {

// Plays the game on `host` and ends as a session should: the terminal put back first, then the
// report on stderr; returns the exit status (kInputEnded when the input ended or hung up). A
// terminating signal is raised again, so the parent sees how the game ended.
int runSession(const Options& o, Tty& t, TtyHost& host);

// Whether the locale (LC_ALL, LC_CTYPE, LANG, the first one set) speaks UTF-8.
bool localeIsUtf8();

}  // namespace frontends::tty
