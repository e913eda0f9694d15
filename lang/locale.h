// The language a person's locale asks for, as the GNU gettext programs read it.
#pragma once

#include <string>
#include <string_view>

namespace lang {

// The variables that name a locale's language, each empty when unset.
struct LocaleVariables {
    std::string language;  // LANGUAGE: a list of preferences, "en_GB:en:cs"
    std::string lcAll, lcMessages, lang;
};

LocaleVariables localeOfEnvironment();

// The first language of the locale that has an edition here: the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set; LANGUAGE's preferences come before it unless the locale is C
// or POSIX (which gettext reads as "untranslated"). "en_GB.UTF-8@euro" asks for en_GB, then en.
// Czech, the game's own language, when none of them has an edition.
std::string_view languageForLocale(const LocaleVariables& v);

}  // namespace lang
