/*
 * Turns a View into plain text, one line for each row, and keeps no state. A caller holding the
 * earlier View can use the comparison to print only the chosen row after a mere move.
 */
#include "frontends/common/menu_lines.h"

namespace frontends::menu {

namespace {

std::string numbered(const View& v, std::size_t i) {
    const Line& l = v.lines[i];
    // Rows 1 to 9 show their digit and the tenth shows 0, the key Menu::press() takes for it;
    // later rows get blanks to stay aligned.
    std::string s = (static_cast<int>(i) == v.selected ? "> " : "  ") +
                    (i < 10 ? std::to_string((i + 1) % 10) + ". " : "   ") + l.text;
    if (!l.chord.empty()) s += " (" + l.chord + ")";
    if (!l.enabled) s += " -";
    return s + "\n";
}

}  // namespace

std::string asLines(const View& v) {
    std::string out = "[" + v.title + "]\n";
    for (std::size_t i = 0; i < v.lines.size(); ++i) out += numbered(v, i);
    return out + "(" + v.help + ")\n";
}

std::string chosenLine(const View& v) {
    return v.selected >= 0 && static_cast<std::size_t>(v.selected) < v.lines.size()
               ? numbered(v, static_cast<std::size_t>(v.selected))
               : std::string();
}

bool sameLines(const View& a, const View& b) {
    if (a.title != b.title || a.lines.size() != b.lines.size()) return false;
    // The highlight, the chords and the help line are left out of the comparison.
    for (std::size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].text != b.lines[i].text || a.lines[i].enabled != b.lines[i].enabled)
            return false;
    return true;
}

}  // namespace frontends::menu
