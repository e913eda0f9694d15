#include "frontends/options.h"

#include <algorithm>
#include <charconv>

#include "lang/catalogue.h"

namespace frontends {

namespace {

bool parseSeed(const std::string& s, std::uint32_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

bool languageKnown(const std::string& code) {
    const std::vector<std::string_view> codes = lang::codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// "cs or en", "cs, de or en".
std::string languageCodes() {
    const std::vector<std::string_view> codes = lang::codes();
    std::string s;
    for (std::size_t i = 0; i < codes.size(); ++i)
        s += (i == 0 ? "" : i + 1 == codes.size() ? " or " : ", ") + std::string(codes[i]);
    return s;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto setFrontEnd = [&](FrontEnd f, const std::string& flag) {
        if (o.frontEnd != FrontEnd::Automatic && o.frontEnd != f)
            r.error = flag + " cannot be combined with another front-end";
        o.frontEnd = f;
    };
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return;
            }
            into = args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            setFrontEnd(FrontEnd::Headless, a);
        } else if (a == "--window") {
            setFrontEnd(FrontEnd::Window, a);
        } else if (a == "--terminal") {
            setFrontEnd(FrontEnd::Terminal, a);
        } else if (a == "--plain") {
            setFrontEnd(FrontEnd::Plain, a);
        } else if (a == "--keys") {
            value(o.keys);
        } else if (a == "--keys-file") {
            value(o.keysFile);
        } else if (a == "--transcript") {
            value(o.transcript);
        } else if (a == "--dump") {
            value(o.dumpDir);
        } else if (a == "--shots") {
            value(o.shotsDir);
        } else if (a == "--colours") {
            value(o.colours);
            if (o.colours && *o.colours != "24bit" && *o.colours != "256" && *o.colours != "16")
                r.error = "--colours takes 24bit, 256 or 16, not '" + *o.colours + "'";
        } else if (a == "--ascii") {
            o.ascii = true;
        } else if (a == "--lang") {
            std::optional<std::string> code;
            value(code);
            if (code && !languageKnown(*code))
                r.error = "--lang takes " + languageCodes() + ", not '" + *code + "'";
            else if (code)
                o.language = *code;
        } else if (a == "--resume") {
            value(o.resume);
        } else if (a == "--record") {
            value(o.record);
        } else if (a == "--replay") {
            value(o.replay);
        } else if (a == "--seed") {
            std::optional<std::string> s;
            value(s);
            std::uint32_t seed = 0;
            if (s && !parseSeed(*s, seed))
                r.error = "--seed takes a whole number from 0 to 4294967295, not '" + *s + "'";
            else if (s)
                o.seed = seed;
        } else {
            r.error = "unknown option '" + a + "' (see zarn2 --help)";
        }
    }
    if (!r.error.empty()) return r;
    const bool scripted = o.keys || o.keysFile || o.transcript || o.dumpDir || o.shotsDir;
    if (o.keys && o.keysFile)
        r.error = "--keys and --keys-file cannot be combined";
    else if (scripted && o.frontEnd != FrontEnd::Headless)
        r.error = "--keys, --keys-file, --transcript, --dump and --shots belong to --headless";
    else if ((o.colours || o.ascii) && o.frontEnd != FrontEnd::Terminal &&
             o.frontEnd != FrontEnd::Automatic)
        r.error = "--colours and --ascii belong to --terminal";
    else if ((o.resume || o.record || o.replay) && o.frontEnd == FrontEnd::Headless)
        r.error =
            "--resume, --record and --replay belong to a person's front-end; "
            "the headless player plays a log with --keys-file";
    else if (o.resume && o.replay)
        r.error = "--resume and --replay cannot be combined";
    else if ((o.resume || o.replay) && o.seed)
        r.error = "--seed cannot be combined with a log, which fixes its own clock";
    else if (o.frontEnd == FrontEnd::Headless && !o.keys && !o.keysFile)
        r.error = "--headless needs --keys KEYS or --keys-file FILE";
    return r;
}

std::string usage() {
    return R"(Usage: zarn2 [FRONT-END] [OPTIONS]

ZARN 2, a text adventure, on an emulated VGA PC.

Front-ends (the default is the window when a display is there, else the terminal):
  --window            play in a window that shows the VGA screen
  --terminal          play in this terminal
  --plain             play as a plain stream of text lines (for screen readers)
  --headless          play scripted keys on a jumping clock, for tests and tools

Options of --terminal:
  --colours MODE      24bit, 256 or 16 colours, instead of what the terminal says
  --ascii             ASCII stand-ins for the PC's glyphs (the default when the
                      locale is not UTF-8)

Options of the emulated PC:
  --seed N            the value Randomize takes instead of the clock (0 to 4294967295)

The game's language:
  --lang CODE         cs (Czech, the game's own; the default) or en (English)

Saving, loading and undoing, in the window, the terminal and plain mode:
  Ctrl+S              save: the quick slot and a numbered file, in
                      $XDG_DATA_HOME/zarn2 (by default ~/.local/share/zarn2)
  Ctrl+O              load the quick save
  Ctrl+U              undo the last choice (on the death screen: the fatal one);
                      Ctrl+Z too in the window
  --resume FILE       play on from a save (a key log)
  --record FILE       keep the log of the whole game in FILE as it is played
  --replay FILE       play a log back at its recorded pace; a key takes over

Options of --headless:
  --keys KEYS         the keys to type; a character stands for itself, and
                      {Enter} {Esc} {Backspace} {Tab} {Space} {Up} {Down} {Left}
                      {Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del} {F1}..{F10}
                      are those keys, {Break} is Ctrl-Break, {{ is a '{', and
                      {wait N} makes the next key arrive N ms after the last read;
                      a key log ({log 1 clock C} first) times its keys with
                      {at T}, T ns of emulated time, and ends with {end T}
  --keys-file FILE    the keys from a file (one final line end is ignored)
  --transcript FILE   write the screen at every key read ('-': standard output)
  --dump DIR          write DIR/NNNN.a000, .dac and .b800 at every key read
  --shots DIR         write DIR/NNNN.png at every key read

  --help              this text
  --version           the version

Exit status: 0 the game ended or was quit, 255 Ctrl-Break, 2 a bad command line,
3 the headless player ran out of keys, 4 the front-end's input ended,
5 the front-end cannot start here or failed, another number: the run-time error of that number (101 disk write error,
160 device write fault, ...; also when a --transcript, --dump or --shots file cannot be written).
)";
}

}  // namespace frontends
