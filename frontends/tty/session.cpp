#include "frontends/tty/session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/wall_clock.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends::tty {

int runSession(const Options& o, Tty& t, TtyHost& host) {
    pc::Machine m;
    if (o.seed) m.fixRandomizeSeed(*o.seed);
    m.clockAtStart = hundredthsSinceMidnight();
    const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
    t.restore();
    if (outcome.inputExhausted)
        std::fprintf(stderr, "zarn2: %s\n", outcome.report.c_str());
    else if (!outcome.report.empty())
        std::fprintf(stderr, "%s\n", outcome.report.c_str());
    if (const int s = host.terminatingSignal(); s != 0) {
        std::signal(s, SIG_DFL);
        std::raise(s);
        return 128 + s;
    }
    return outcome.inputExhausted ? kInputEnded : outcome.status;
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
