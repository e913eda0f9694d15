// --help, the README's tables and the man page's sections, made from the front-end table, the
// option table and the exit statuses, so that they cannot disagree.
#include <string>

#include "frontends/common/exit_status.h"
#include "frontends/front_ends.h"

namespace frontends {

namespace {

constexpr std::size_t kHelpColumn = 22;  // where the text of an option starts in --help
constexpr std::size_t kWidth = 80;

std::string str(std::string_view s) {
    return std::string(s);
}

// "  --colours MODE      24bit, ...": the option, then its text wrapped to kWidth, its further
// lines (at a "\n" or where a line is full) indented.
std::string helpLine(const std::string& left, std::string_view text) {
    std::string out = "  " + left;
    out += out.size() + 1 < kHelpColumn ? std::string(kHelpColumn - out.size(), ' ') : " ";
    std::size_t lineStart = out.rfind('\n') + 1;
    const std::string indent(kHelpColumn, ' ');
    std::size_t begin = 0;
    bool first = true;
    while (begin <= text.size()) {
        std::size_t end = text.find_first_of(" \n", begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(begin, end - begin);
        if (!first && out.size() - lineStart + 1 + word.size() > kWidth) {
            out += "\n" + indent;
            lineStart = out.size() - indent.size();
        } else if (!first) {
            out += ' ';
        }
        out += word;
        first = false;
        if (end < text.size() && text[end] == '\n') {
            out += "\n" + indent;
            lineStart = out.size() - indent.size();
            first = true;
        }
        begin = end + 1;
    }
    return out + "\n";
}

std::string optionLeft(const OptionRow& r) {
    return str(r.name) + (r.value.empty() ? "" : " " + str(r.value));
}

std::string optionsOf(std::string_view frontEnd) {
    std::string out;
    for (const OptionRow& r : optionTable())
        if (r.frontEnd == frontEnd) out += helpLine(optionLeft(r), r.help);
    return out;
}

std::string flat(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

// Text for roff: no Markdown quotes, minus signs as such.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : flat(text)) {
        if (c == '`') continue;
        if (c == '\\')
            out += "\\e";
        else
            out += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return out;
}

// ".B \-\-ascii" or ".BI "\-\-colours " MODE".
std::string manOption(const OptionRow& r) {
    return r.value.empty() ? ".B " + roff(r.name) + "\n"
                           : ".BI \"" + roff(r.name) + " \" " + roff(r.value) + "\n";
}

std::string whenChosen(const FrontEndRow& f) {
    return f.chosenWhen.empty() ? "never by itself: " + str(f.help) : str(f.chosenWhen);
}

}  // namespace

std::string usage() {
    std::string out =
        "Usage: zarn2 [FRONT-END] [OPTIONS]\n\n"
        "ZARN 2, a text adventure, on an emulated VGA PC.\n\n"
        "Front-ends (by default the window where a display answers, else the terminal):\n";
    for (const FrontEndRow& f : frontEndTable()) out += helpLine("--" + str(f.name), f.help);
    for (const FrontEndRow& f : frontEndTable()) {
        const std::string own = optionsOf(f.name);
        if (!own.empty()) out += "\nOptions of --" + str(f.name) + ":\n" + own;
    }
    out += "\nOptions of the emulated PC, for every front-end:\n" + optionsOf("");
    out += "\n" + helpLine("--help", "this text") + helpLine("--version", "the version");
    out += "\nExit status:\n";
    for (const ExitStatusRow& s : kExitStatuses) out += helpLine(s.status, s.meaning);
    return out;
}

std::string readmeFrontEnds() {
    std::string out = "| front-end | chosen when | switch |\n|---|---|---|\n";
    for (const FrontEndRow& f : frontEndTable())
        out += "| " + str(f.name) + " | " + whenChosen(f) + " | `--" + str(f.name) + "` |\n";
    return out;
}

std::string readmeExitStatuses() {
    std::string out = "| status | meaning |\n|---|---|\n";
    for (const ExitStatusRow& s : kExitStatuses)
        out += std::string("| ") + s.status + " | " + s.meaning + " |\n";
    return out;
}

std::string manFrontEnds() {
    std::string out = ".SH FRONT-ENDS\n";
    for (const FrontEndRow& f : frontEndTable()) {
        out += ".TP\n.B \\-\\-" + roff(f.name) + "\n" + roff(f.help) +
               (f.chosenWhen.empty() ? "; never chosen by itself"
                                     : "; chosen when " + roff(f.chosenWhen)) +
               ".\n";
        for (const OptionRow& r : optionTable()) {
            if (r.frontEnd != f.name) continue;
            out += ".TP\n" + manOption(r) + roff(r.help) + " (only with " +
                   roff("--" + str(f.name)) + ").\n";
        }
    }
    for (const OptionRow& r : optionTable()) {
        if (!r.frontEnd.empty()) continue;
        out += ".TP\n" + manOption(r) + roff(r.help) + " (with every front-end).\n";
    }
    return out;
}

std::string manExitStatuses() {
    std::string out = ".SH EXIT STATUS\n";
    for (const ExitStatusRow& s : kExitStatuses)
        out += ".TP\n.B " + roff(s.status) + "\n" + roff(s.meaning) + "\n";
    return out;
}

}  // namespace frontends
