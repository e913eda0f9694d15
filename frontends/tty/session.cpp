#include "frontends/tty/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

namespace frontends::tty {

void Session::finish(pc::Machine&, int) {
    keys_.settle();  // answers owed to the game are not the shell's
    tty_.restore();
    // The report follows on standard error. On a terminal that does not read (a stalled
    // connection) a blocking write there never returns: it is written without blocking, through
    // an open of our own (the shell's stays as it was), or not at all.
    if (!isatty(STDERR_FILENO)) return;
    const char* name = ttyname(STDERR_FILENO);
    const int fd = name ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) return;
    dup2(fd, STDERR_FILENO);
    close(fd);
}

void Session::afterReport() {
    if (const int s = keys_.terminatingSignal(); s != 0) {
        std::signal(s, SIG_DFL);
        std::raise(s);
        std::_Exit(128 + s);  // the signal was blocked: its conventional status
    }
}

bool localeIsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s(v);
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
    }
    return false;
}

}  // namespace frontends::tty
