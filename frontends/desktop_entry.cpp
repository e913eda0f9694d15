/*
 * Adds an action for each given language to a desktop entry. A language needs two pieces that must
 * agree, its identifier in the Actions line and a group of that name, so both are built from
 * actionOf in one pass.
 */
#include "frontends/desktop_entry.h"

#include <algorithm>

#include "frontends/common/marked_text.h"
#include "lang/catalogue.h"

namespace frontends {

namespace {

// The action's identifier, of the letters, digits and dashes the format allows ("pt_BR":
// "lang-pt-BR").
std::string actionOf(std::string_view code) {
    std::string id = "lang-" + std::string(code);
    std::replace(id.begin(), id.end(), '_', '-');
    return id;
}

}  // namespace

std::string desktopEntryWithLanguages(std::string_view entry,
                                      const std::vector<std::string_view>& codes) {
    std::string actions, groups;
    for (const std::string_view code : codes) {
        actions += actionOf(code) + ";";
        groups += "\n[Desktop Action " + actionOf(code) +
                  "]\nName=" + std::string(lang::lineIn(code, lang::kLanguageName)) +
                  "\nExec=zarn2 --window --lang " + std::string(code) + "\n";
    }
    std::string out = marked_text::withMade(entry, {{kDesktopLanguagesMarker, groups}});
    // The leading newline ties the match to the start of a line. An entry without such a line
    // still gets its groups, but no list naming them.
    constexpr std::string_view kActions = "\nActions=";
    if (const std::size_t at = out.find(kActions); at != std::string::npos)
        out.insert(at + kActions.size(), actions);
    return out;
}

}  // namespace frontends
