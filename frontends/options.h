// The command line of zarn2: which front-end runs the emulated PC, and that PC's options.
// The game itself takes no options; these belong to the machine it runs on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frontends {

namespace keylog {
struct ReplayPlan;
}

enum class FrontEnd { Automatic, Headless, Window, Terminal, Plain };

struct Options {
    FrontEnd frontEnd = FrontEnd::Automatic;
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
    std::string language = "cs";        // --lang CODE: the language the game's lines are printed in
    // A person's front-ends: the key log (saves, records).
    std::optional<std::string> resume;  // --resume FILE: a save played on from where it was made
    std::optional<std::string> record;  // --record FILE: the whole game's log, kept as it goes
    std::optional<std::string> replay;  // --replay FILE: a log played back at its recorded pace
    // The log --resume or --replay names, once read (openStartLog).
    std::shared_ptr<const keylog::ReplayPlan> startLog;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string usage();

}  // namespace frontends
