// The menu entry's actions that play a language: one for each language but Czech, which opens the
// game in the window in that language and is named in it (lang::kLanguageName), as the page's
// links are. The build makes the entry so (doc_tables desktop), so a new catalogue needs no edit
// of data/zarn2.desktop.in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frontends {

// `entry` (data/zarn2.desktop.in as configured) with an action of each language of `codes` first
// in its Actions line, and their groups in place of its kDesktopLanguagesMarker line.
std::string desktopEntryWithLanguages(std::string_view entry,
                                      const std::vector<std::string_view>& codes);

inline constexpr std::string_view kDesktopLanguagesMarker =
    "# The actions of the languages: made at build from the catalogues (po/)";

}  // namespace frontends
