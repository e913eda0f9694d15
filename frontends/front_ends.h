// The front-ends that can run the game, one row each: its switch, its line of --help, when the
// automatic choice takes it, and how it opens. Adding a front-end is a folder of its own and a
// row here. --help, the manual's table and the man page are made from these rows and from the
// option table (options.h) and the exit statuses (exit_status.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/run_game.h"
#include "frontends/options.h"

namespace frontends {

struct FrontEndRow {
    std::string_view name;  // --NAME picks it
    std::string_view help;  // its line of --help
    // When the automatic choice takes it, for the player's manual and the man page; empty: never by
    // itself. The automatic choice takes the first of these rows that can run here.
    std::string_view chosenWhen;
    // Whether it can run here: "" when it can, else why not (one line). Null: it always can.
    std::string (*whyNotHere)();
    // Opens it on the options, which fit it, and the log they name to start from (openStartLog);
    // it may already have taken over the terminal.
    Opened (*open)(const Options& o, const StartLog& start);
    // A person plays it: it takes the key log's options (--resume, --record, ...).
    bool person;
    // The options of other front-ends it takes too, by name ("--keys"); its own options name it
    // (OptionRow::owner). Empty in every row of the table today: it is there for a front-end that
    // shares another's option (the contributor's guide's step for a new row), and the front-end
    // tests' own rows use it.
    std::vector<std::string_view> alsoTakes;
};

const std::vector<FrontEndRow>& frontEndTable();
// The front-ends `option` belongs to: every one for an option of every front-end's, else its
// owner's rows and each row that also takes it, in the table's order.
FrontEndSet frontEndsOf(const OptionRow& option);
// What frontEndsOf says of `option` for the rows `frontEnds` (frontEndTable(), or a test's).
FrontEndSet frontEndsIn(const std::vector<FrontEndRow>& frontEnds, const OptionRow& option);
const FrontEndRow* frontEndByName(std::string_view name);
const FrontEndRow* frontEndBySwitch(std::string_view option);

// Runs the game on the front-end the options name, or on the first that opens of those the
// automatic choice may take; returns the exit status (exit_status.h). `start` is let go once the
// front-end has opened on it, so that the log and the game its proof replayed are kept no longer
// than the front-end keeps them.
int runChosenFrontEnd(const Options& o, StartLog start);

// The text of --help.
std::string usage();
// The player's manual's tables of front-ends, of options and of exit statuses, as Markdown.
std::string manualFrontEnds();
std::string manualOptions();
std::string manualExitStatuses();
// The player's manual (docs/manual.md) with its tables made anew: the rows after each marker line
// (kManualFrontEndsMarker, kManualOptionsMarker, kManualExitStatusesMarker) are replaced by the
// table's.
std::string manualWithTables(std::string_view manual);
inline constexpr std::string_view kManualFrontEndsMarker =
    "<!-- the table of front-ends: made from the code by make docs -->";
inline constexpr std::string_view kManualOptionsMarker =
    "<!-- the table of options: made from the code by make docs -->";
inline constexpr std::string_view kManualExitStatusesMarker =
    "<!-- the table of exit statuses: made from the code by make docs -->";
// The man page's sections of front-ends and of exit statuses, as roff.
std::string manFrontEnds();
std::string manExitStatuses();
// The man page made from its source (docs/zarn2.6): each marker line (kManFrontEndsMarker,
// kManExitStatusesMarker) becomes its sections.
std::string manPageWithSections(std::string_view page);
inline constexpr std::string_view kManFrontEndsMarker = ".\\\" @FRONT-ENDS AND OPTIONS@";
inline constexpr std::string_view kManExitStatusesMarker = ".\\\" @EXIT STATUS@";

}  // namespace frontends
