/*
 * Holds the table of front-ends and carries a run from the choice of one to the exit status.
 * runChosenFrontEnd settles on a row, checks the options against it, opens it and hands the stage
 * to runGame. A step that fails ends the run with its reason and a status.
 */
#include "frontends/front_ends.h"

#include <iostream>

#include "frontends/common/printable.h"
#include "frontends/tty/tty_stage.h"
#include "frontends/window/display.h"

namespace frontends {

// Each front-end's folder opens it.
Opened openWindow(const Options& o, const StartLog& start);
Opened openTerminal(const Options& o, const StartLog& start);
Opened openPlain(const Options& o, const StartLog& start);
Opened openHeadless(const Options& o, const StartLog& start);

namespace {

std::string noTerminal() {
    return tty::whyNoTerminalHere();
}

}  // namespace

// The order of the rows is the order of the automatic choice, window before terminal, and of the
// lists in the documents. The table is static, so pointers to its rows stay valid.
const std::vector<FrontEndRow>& frontEndTable() {
    static const std::vector<FrontEndRow> rows = {
        {"window",
         "play in a window that shows the VGA screen",
         "a display answers (`DISPLAY` or `WAYLAND_DISPLAY`) and zarn2 was built with SDL2",
         whyNoWindowHere,
         openWindow,
         true,
         {}},
        {"terminal",
         "play in this terminal",
         "no window can open, and standard input and output are a terminal",
         noTerminal,
         openTerminal,
         true,
         {}},
        {"plain",
         "play as a plain stream of text lines (for screen readers)",
         "",
         nullptr,
         openPlain,
         true,
         {}},
        {"headless",
         "play scripted keys on a jumping clock, for tests and tools",
         "",
         nullptr,
         openHeadless,
         false,
         {}},
    };
    return rows;
}

const FrontEndRow* frontEndByName(std::string_view name) {
    for (const FrontEndRow& f : frontEndTable())
        if (f.name == name) return &f;
    return nullptr;
}

// "--window" looks up "window"; a bare "window" gives null.
const FrontEndRow* frontEndBySwitch(std::string_view option) {
    if (option.substr(0, 2) != "--") return nullptr;
    return frontEndByName(option.substr(2));
}

int runChosenFrontEnd(const Options& o, StartLog start) {
    const FrontEndRow* chosen = o.frontEnd.empty() ? nullptr : frontEndByName(o.frontEnd);
    std::string whyNone;
    for (const FrontEndRow& f : frontEndTable()) {
        // With a front-end already named, the loop does nothing. Rows with no chosenWhen are
        // passed over, so plain and headless need their switch.
        if (chosen || f.chosenWhen.empty()) continue;
        const std::string why = f.whyNotHere ? f.whyNotHere() : std::string();
        if (why.empty()) {
            chosen = &f;
            break;
        }
        // Collects the reasons in case no row can run.
        whyNone += (whyNone.empty() ? "" : "; ") + std::string(f.name) + ": " + why;
    }
    if (!chosen)
        return cannotStart("no window and no terminal to play in (" + whyNone +
                           "); see zarn2 --help");
    // Which options fit depends on the row chosen, and this comes before open, which may take over
    // the terminal.
    if (const std::string misfit = optionsFit(o, chosen->name); !misfit.empty()) {
        std::cerr << "zarn2: " << printable(misfit) << "\n";
        return kBadCommandLine;
    }
    Opened opened = chosen->open(o, start);
    start = {};
    if (!opened.stage) {
        std::cerr << "zarn2: " << printable(opened.why) << "\n";
        return opened.status;
    }
    return runGame(*opened.stage, o.seed);
}

}  // namespace frontends
