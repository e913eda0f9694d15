// The command line of zarn2: which front-end runs the emulated PC, that PC's options and the
// front-ends' own. The game itself takes no options; these belong to the machine it runs on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontends {

struct Options {
    std::string frontEnd;  // the name of the front-end asked for (--window: "window"); empty: any
    bool help = false;
    bool version = false;
    // The headless player.
    std::optional<std::string> keys;        // --keys KEYS
    std::optional<std::string> keysFile;    // --keys-file FILE
    std::optional<std::string> transcript;  // --transcript FILE ("-" = standard output)
    std::optional<std::string> dumpDir;     // --dump DIR
    std::optional<std::string> shotsDir;    // --shots DIR
    // The terminal.
    std::optional<std::string> colours;  // --colours 24bit|256|16: instead of asking the terminal
    bool ascii = false;                  // --ascii: ASCII stand-ins for the PC's glyphs
    // Every front-end.
    std::optional<std::uint32_t> seed;  // --seed N: what Randomize takes from the clock

    // The options given that belong to one front-end: the option, and that front-end's name.
    std::vector<std::pair<std::string_view, std::string_view>> owned;
};

// One option of the command line.
struct OptionRow {
    std::string_view name;      // "--colours"
    std::string_view value;     // what it takes ("MODE"); empty for a switch
    std::string_view help;      // its text in --help (further lines begin with "\n")
    std::string_view frontEnd;  // the front-end it belongs to; empty: the emulated PC's
    // Takes the option into `o`; returns what is wrong with `value`, or "".
    std::string (*take)(Options& o, const std::string& value);
};

const std::vector<OptionRow>& optionTable();

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);

// Empty when every option given belongs to `frontEnd` or to every front-end; else the line
// saying which does not.
std::string optionsFit(const Options& o, std::string_view frontEnd);

}  // namespace frontends
