// The command line of zarn2: which front-end runs the emulated PC, that PC's options and the
// front-ends' own. The game itself takes no options; these belong to the machine it runs on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/common/live_game.h"
#include "frontends/keylog/save_files.h"
#include "render/png.h"

namespace frontends {

// Whose an option is: every front-end's; a person's, the key log's, which each front-end a person
// plays takes (FrontEndRow::person); or one front-end's, named by its row (front_ends.h). Any row
// may take an option of another's too (FrontEndRow::alsoTakes).
struct OptionOwner {
    enum class Of { everyFrontEnd, persons, oneFrontEnd } of;
    std::string_view frontEnd;  // the row's name, for Of::oneFrontEnd
};
inline constexpr OptionOwner kEveryFrontEnd{OptionOwner::Of::everyFrontEnd, {}};
inline constexpr OptionOwner kPersons{OptionOwner::Of::persons, {}};
constexpr OptionOwner frontEndNamed(std::string_view name) {
    return {OptionOwner::Of::oneFrontEnd, name};
}

// The items as a sentence lists them: "a", "a or b", "a, b or c" (`last`: "or", "and").
std::string spokenList(const std::vector<std::string>& items, std::string_view last);

// The front-ends an option belongs to, as the two tables say (frontEndsOf).
class FrontEndSet {
  public:
    static FrontEndSet everyFrontEnd() { return FrontEndSet(true, {}); }
    explicit FrontEndSet(std::vector<std::string_view> names)
        : FrontEndSet(false, std::move(names)) {}

    bool every() const { return every_; }
    bool contains(std::string_view frontEnd) const;
    // The rows' names, in the table's order.
    const std::vector<std::string_view>& names() const { return names_; }
    // "--window, --terminal and --plain".
    std::string switches() const;
    bool operator==(const FrontEndSet&) const = default;

  private:
    FrontEndSet(bool every, std::vector<std::string_view> names)
        : every_(every), names_(std::move(names)) {}
    bool every_;
    std::vector<std::string_view> names_;
};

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
    bool time = false;                      // --time: the play time printed at the end
    // The terminal.
    std::optional<std::string> colours;  // --colours 24bit|256|16: instead of asking the terminal
    bool ascii = false;                  // --ascii: ASCII stand-ins for the PC's glyphs
    // Every front-end.
    std::optional<std::uint32_t> seed;  // --seed N: what Randomize takes from the clock
    std::optional<std::string>
        language;  // --lang CODE: the language the game's lines are printed in
    // A person's front-ends: the key log (saves, records).
    std::optional<std::string> resume;  // --resume FILE: a save played on from where it was made
    std::optional<std::string> record;  // --record FILE: the whole game's log, kept as it goes
    std::optional<std::string> replay;  // --replay FILE: a log played back at its recorded pace
    bool continueLast = false;          // --continue: on from the autosave of the last game
    bool listSaves = false;             // --saves: the slots listed, no game played
    std::optional<std::string> link;    // --link FILE: the page's link that plays it, no game
    std::optional<std::string> site;    // --site URL: where that page is hosted
    int replaySpeed = 1;  // --replay-speed N: a watched log N times faster than recorded
    // --fast-forward N: how many times faster than real time the game runs while Tab is held
    int fastForward = RealTimeClock::kFastForward;
    // The options given that belong to some front-ends only: the option, and theirs.
    std::vector<std::pair<std::string_view, FrontEndSet>> owned;
};

// One option of the command line.
struct OptionRow {
    std::string_view name;   // "--colours"
    std::string_view value;  // what it takes ("MODE"); empty for a switch
    std::string_view help;   // its text in --help, wrapped there
    OptionOwner owner;
    // Takes the option into `o`; returns what is wrong with `value`, or "".
    std::string (*take)(Options& o, const std::string& value);
    // Its text in the player's manual's table where --help's depends on how zarn2 was built;
    // empty: --help's.
    std::string_view manual = {};
};

const std::vector<OptionRow>& optionTable();
const OptionRow* optionByName(std::string_view name);

// The log a person's game starts from, once openStartLog has read what --resume, --replay or
// --continue names: what the options found, kept apart from the options themselves.
struct StartLog {
    // Its file (--resume N and --continue: the one they name); none when no option names a log.
    std::optional<std::string> where;
    std::shared_ptr<const keylog::ReplayPlan> plan;
    // --resume: the game its proof replayed, parked where the save ends, or on its way there
    // when the proof is long (none without fibers).
    std::shared_ptr<keylog::ParkedGame> game;
    std::size_t endLine = 0;  // the line of its {end} (0: none), for the line refusing it
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);

// Empty when every option given belongs to `frontEnd`; else the line saying which does not.
std::string optionsFit(const Options& o, std::string_view frontEnd);

// The lines of --saves: one a slot, newest first: its number, date, level and place (and its
// name, when it has one).
std::string listSaves();

// The line of --link: the link that plays its save on the page at --site (or the default site),
// a line end after it; empty, with `error` set, when the file is no save that loads or the link
// would be too long.
std::string linkToPrint(const Options& o, std::string& error);

// The log that --resume or --replay names (or --continue: the autosave; --resume N: slot N of
// --saves), read into `start` and (for --resume) replayed once to prove it (a long replay only
// in part: the session replays the rest), and the place --record names, which must be one a
// file may be written to (nothing there, a file or a link), before any front-end opens; an error
// line naming the file when one is not good.
std::string openStartLog(const Options& o, StartLog& start);

// The language a game is played in: --lang; else a log replayed at its pace (--replay) plays in
// the language it was recorded in; else the headless player plays Czech, and a person's
// front-end the language last chosen in the menu, else the locale's where there is an edition
// for it, else Czech. A save resumed (--resume) plays on in the player's language.
std::string languageToPlay(const Options& o, const StartLog& start);

// How the options start a person's game from `start`: its saves in the data folder, each with its
// thumbnail.
inline PersonStart personStart(const Options& o, const StartLog& start) {
    return {.log = start.plan,
            .paced = o.replay.has_value(),
            .record = o.record,
            .where = start.where.value_or("the log"),
            .endLine = start.endLine,
            .saves = std::make_shared<keylog::SaveFolder>(std::string(), render::encodePng),
            .fastForward = o.fastForward,
            .replaySpeed = o.replaySpeed,
            .game = start.game};
}

}  // namespace frontends
