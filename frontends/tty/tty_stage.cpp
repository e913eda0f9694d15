#include "frontends/tty/tty_stage.h"

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace frontends::tty {

TtyStage::TtyStage(PersonStart start)
    : start_(std::move(start)), tty_(STDIN_FILENO, STDOUT_FILENO) {}

TtyInput& TtyStage::readKeys(Presenter& screen) {
    return keys_.emplace(tty_, screen);
}

void TtyStage::connect(InputSource& input, Presenter& screen) {
    // The session keeps what it needs of the start; the game a proof replayed goes when it is done.
    person_.emplace(input, screen, std::exchange(start_, {}));
}

void TtyStage::finish(pc::Port&, GameEnd& end) {
    if (keys_) {
        end.raise = keys_->terminatingSignal();
        keys_->settle();  // answers owed to the game are not the shell's
    }
    tty_.restore();
    // The report follows on standard error. On a terminal that does not read (a stalled
    // connection) a blocking write there never returns: it is written without blocking, through
    // an open of our own (the shell's stays as it was), or not at all.
    if (!isatty(STDERR_FILENO)) return;
    const int fd = openNonBlocking(STDERR_FILENO);
    if (fd < 0) return;
    dup2(fd, STDERR_FILENO);
    close(fd);
}

std::string whyNoTerminalHere() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
    return {};
}

std::optional<EightBitSet> localeEightBit() {
    if (localeIsUtf8()) return std::nullopt;
    // The character set after the locale name's dot ("cs_CZ.ISO-8859-2@euro"); none: ASCII.
    std::string charset = "ASCII";
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        const std::string s(v);
        const std::size_t dot = s.find('.');
        if (dot != std::string::npos) charset = s.substr(dot + 1, s.find('@', dot) - dot - 1);
        break;
    }
    EightBitSet set{};
    const iconv_t to = iconv_open("UTF-32LE", charset.c_str());
    // iconv_open's failure is (iconv_t)-1, as its manual says.
    if (to == reinterpret_cast<iconv_t>(-1)) return set;  // NOLINT(performance-no-int-to-ptr)
    for (int b = 0x80; b < 0x100; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(to, nullptr, nullptr, nullptr, nullptr);
        if (iconv(to, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == 0)
            set[b - 0x80] =
                static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }
    iconv_close(to);
    return set;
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
