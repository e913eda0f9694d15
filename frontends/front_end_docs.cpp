// --help, the player's manual's tables and the man page's sections, made from the front-end table,
// the option table and the exit statuses, so that they cannot disagree.
#include <algorithm>
#include <string>
#include <vector>

#include "frontends/common/exit_status.h"
#include "frontends/common/marked_text.h"
#include "frontends/front_ends.h"

namespace frontends {

namespace {

constexpr std::size_t kHelpColumn = 22;  // where the text of an option starts in --help
constexpr std::size_t kWidth = 80;

std::string str(std::string_view s) {
    return std::string(s);
}

// "  --colours MODE      24bit, ...": the option, then its text wrapped to kWidth columns, its
// further lines indented to it.
std::string helpLine(const std::string& left, std::string_view text) {
    std::string out = "  " + left;
    // Padding brings the text to the column: "  --help" is 8 long and gets 14 spaces. From 21
    // characters on, a single space follows instead, and a longer option pushes its text to the
    // right.
    out += out.size() + 1 < kHelpColumn ? std::string(kHelpColumn - out.size(), ' ') : " ";
    std::size_t lineStart = 0;
    bool first = true;
    // The <= lets an empty text pass once with an empty word; after the last word begin is one
    // past the size, which ends the loop.
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find(' ', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(begin, end - begin);
        // The 1 is the space before the word: on a line of 74, a word of 5 fills exactly 80 and
        // stays, a word of 6 wraps. Words are never split, and lengths are counted in bytes.
        if (!first && out.size() - lineStart + 1 + word.size() > kWidth) {
            // Set before the newline is added, so it points just past it, and the new line's
            // length includes the indent.
            lineStart = out.size() + 1;
            out += '\n';
            out.append(kHelpColumn, ' ');
        } else if (!first) {
            out += ' ';
        }
        out += word;
        first = false;
        begin = end + 1;
    }
    return out + "\n";
}

// Used by both --help and the manual's table, so an option and its value read alike in the two.
std::string optionLeft(const OptionRow& r) {
    std::string left = str(r.name);
    if (!r.value.empty()) (left += ' ') += r.value;
    return left;
}

// Compares whole sets of owners, not membership: an option shared by two front-ends comes under
// the heading of that pair, not under either one alone. As usage calls this once for each distinct
// set, no option is listed twice.
std::string optionsOf(const FrontEndSet& frontEnds) {
    std::string out;
    for (const OptionRow& r : optionTable())
        if (frontEndsOf(r) == frontEnds) out += helpLine(optionLeft(r), r.help);
    return out;
}

// What a person's front-ends do with the keys that the game never sees.
constexpr std::string_view kGameKeys =
    "\nKeys of the game:\n"
    "  letters             a highlighted letter opens that thing's menu; in a menu, it\n"
    "                      performs that action (any key goes on after it)\n"
    "  Q, Esc              on a scene: the quit screen, where A quits\n"
    "  Enter               at the password prompt: start the level whose code was\n"
    "                      typed, or level 1\n"
    "  Ctrl-C, Ctrl-Break  end the game at once\n"
    "\nKeys of the window:\n"
    "  Alt+Enter, F11      fullscreen on and off\n"
    "  Ctrl+F5             save the picture as zarn2-NNNN.png where zarn2 started\n";

// Fixed text, made from no table: a change to these keys, the save folder or the default speed
// must be repeated here by hand.
constexpr std::string_view kChords =
    "\nSaving, loading, undoing, fast-forward (window, terminal, plain mode, page):\n"
    "  Ctrl+S              save: the quick slot and a numbered file, in\n"
    "                      $XDG_DATA_HOME/zarn2 (by default ~/.local/share/zarn2)\n"
    "  Ctrl+O              load the quick save\n"
    "  Ctrl+U              undo the last choice (on the death screen: the fatal one);\n"
    "                      Ctrl+Z too in the window and the page\n"
    "  Tab, held           fast-forward: the game's time runs 8 times faster\n"
    "                      (--fast-forward N); a long press on the page's picture\n";

// Text for a cell of a Markdown table: a "|" in it does not end the cell.
std::string tableCell(std::string_view text) {
    // The backslash keeps the bar as a character of the cell: "a|b" becomes "a\|b".
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

// Text for roff: no Markdown quotes, minus signs as such.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '`') continue;
        // A raw backslash would start a roff escape, so it is written as \e. The backslashes added
        // for minus signs go straight to the output and are not escaped again.
        if (c == '\\')
            out += "\\e";
        else
            out += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return out;
}

// ".B \-\-ascii" or ".BI "\-\-colours " MODE".
std::string manOption(const OptionRow& r) {
    // The .BI macro sets its arguments in bold and italics by turns and joins them without a
    // space, so the space goes inside the quotes of the first one.
    return r.value.empty() ? ".B " + roff(r.name) + "\n"
                           : ".BI \"" + roff(r.name) + " \" " + roff(r.value) + "\n";
}

// An exit status as the tables' first column shows it: its number, or the name of its rows.
std::string statusColumn(const ExitStatus& s) {
    // A null shownAs means that the row goes by its number.
    return s.shownAs ? s.shownAs : std::to_string(s.number);
}

// An empty chosenWhen marks a row that the automatic choice passes over, so the cell says so and
// gives the help text instead.
std::string whenChosen(const FrontEndRow& f) {
    return f.chosenWhen.empty() ? "never by itself: " + str(f.help) : str(f.chosenWhen);
}

// A line of a Markdown table.
bool tableRow(std::string_view line) {
    // Tells manualWithTables which lines after a marker are rows of an earlier table, so that
    // making the manual anew replaces them instead of adding to them.
    return line.starts_with("|");
}

}  // namespace

std::string usage() {
    std::string out =
        "Usage: zarn2 [FRONT-END] [OPTIONS]\n\n"
        "ZARN 2, a text adventure, on an emulated VGA PC.\n\n"
        "Front-ends (by default the window where a display answers, else the terminal):\n";
    for (const FrontEndRow& f : frontEndTable()) out += helpLine("--" + str(f.name), f.help);
    out += kGameKeys;
    out += kChords;
    std::vector<FrontEndSet> groups;  // the options' owners, in the table's order
    // Keeps each distinct set of owners once, in the order in which the option table first reaches
    // it; that becomes the order of the headings below.
    for (const OptionRow& r : optionTable())
        if (FrontEndSet g = frontEndsOf(r);
            std::find(groups.begin(), groups.end(), g) == groups.end())
            groups.push_back(std::move(g));
    for (const FrontEndSet& g : groups) {
        out +=
            g.every() ? "\nOptions of every front-end:\n" : "\nOptions of " + g.switches() + ":\n";
        out += optionsOf(g);
    }
    out += '\n';
    out += helpLine("--help", "this text");
    out += helpLine("--version", "the version");
    out += "\nExit status:\n";
    for (const ExitStatus& s : kExitStatuses) out += helpLine(statusColumn(s), s.meaning);
    return out;
}

// The rows' texts go in without tableCell, so a front-end's name, help and chosenWhen must hold no
// "|". Backquotes in chosenWhen are kept here as Markdown, while the man page drops them.
std::string manualFrontEnds() {
    std::string out = "| front-end | chosen when | switch |\n|---|---|---|\n";
    for (const FrontEndRow& f : frontEndTable())
        out += "| " + str(f.name) + " | " + whenChosen(f) + " | `--" + str(f.name) + "` |\n";
    return out;
}

std::string manualOptions() {
    std::string out = "| option | front-ends | what it does |\n|---|---|---|\n";
    for (const OptionRow& r : optionTable()) {
        const FrontEndSet owners = frontEndsOf(r);
        std::string names;
        for (std::string_view name : owners.names())
            names += (names.empty() ? "" : ", ") + str(name);
        // A row's own wording for the manual is preferred, and its --help text serves when it has
        // none. Only this cell needs the escaping of bars that tableCell does for free text.
        out += "| `" + optionLeft(r) + "` | " + (owners.every() ? "every front-end" : names) +
               " | " + tableCell(r.manual.empty() ? r.help : r.manual) + " |\n";
    }
    return out;
}

std::string manualExitStatuses() {
    std::string out = "| status | meaning |\n|---|---|\n";
    for (const ExitStatus& s : kExitStatuses)
        out += "| " + statusColumn(s) + " | " + s.meaning + " |\n";
    return out;
}

// Only the made parts change: each marker is paired with a freshly built table.
std::string manualWithTables(std::string_view manual) {
    return marked_text::withMade(manual,
                                 {{kManualFrontEndsMarker, manualFrontEnds()},
                                  {kManualOptionsMarker, manualOptions()},
                                  {kManualExitStatusesMarker, manualExitStatuses()}},
                                 tableRow);
}

// No tableRow is passed here, since the man page's source holds bare markers with no earlier
// sections to drop.
std::string manPageWithSections(std::string_view page) {
    return marked_text::withMade(
        page, {{kManFrontEndsMarker, manFrontEnds()}, {kManExitStatusesMarker, manExitStatuses()}});
}

// The .TP macro takes the next line as the tag and the text after it as the indented paragraph, so
// a row gives its .B line first. The closing full stop is added after the last clause, so the
// table's texts go without one.
std::string manFrontEnds() {
    std::string out = ".SH FRONT-ENDS\n";
    for (const FrontEndRow& f : frontEndTable())
        out += ".TP\n.B \\-\\-" + roff(f.name) + "\n" + roff(f.help) +
               (f.chosenWhen.empty() ? "; never chosen by itself"
                                     : "; chosen when " + roff(f.chosenWhen)) +
               ".\n";
    out += ".SH OPTIONS\n";
    for (const OptionRow& r : optionTable()) {
        const FrontEndSet owners = frontEndsOf(r);
        // The result of manOption is already escaped and must not pass through roff again: a
        // second pass would turn "\-" into "\e\-" and print the backslash.
        out +=
            ".TP\n" + manOption(r) + roff(r.help) +
            (owners.every() ? ". With every front-end" : ". Only with " + roff(owners.switches())) +
            ".\n";
    }
    return out;
}

// Each meaning starts a line of its own, so it must not begin with a full stop or an apostrophe,
// which roff would read as a request.
std::string manExitStatuses() {
    std::string out = ".SH EXIT STATUS\n";
    for (const ExitStatus& s : kExitStatuses)
        out += ".TP\n.B " + roff(statusColumn(s)) + "\n" + roff(s.meaning) + "\n";
    return out;
}

}  // namespace frontends
