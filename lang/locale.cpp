/*
 * Turns the locale variables of the environment into the code of a language the program can print.
 * The variables are first copied into one value, and the choice works on that value alone, so it
 * can be made for any set of variables without touching the environment. Each candidate name is
 * looked up in codes(), so the result is a compiled catalogue's code or Czech.
 */
#include "lang/locale.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "lang/catalogue.h"

namespace lang {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The code of an edition for one locale name ("en_GB.UTF-8@euro"), or nothing.
std::string_view editionFor(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const std::vector<std::string_view> all = codes();
    for (const std::string_view asked : {name, name.substr(0, name.find('_'))}) {
        const auto found = std::find(all.begin(), all.end(), asked);
        if (!asked.empty() && found != all.end()) return *found;
    }
    return {};
}

}  // namespace

LocaleVariables localeOfEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string_view languageForLocale(const LocaleVariables& v) {
    const std::string& locale = !v.lcAll.empty()        ? v.lcAll
                                : !v.lcMessages.empty() ? v.lcMessages
                                                        : v.lang;
    const bool untranslated =
        locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX";
    if (!untranslated) {
        std::string_view preferences = v.language;
        while (!preferences.empty()) {
            const std::size_t colon = preferences.find(':');
            if (const std::string_view code = editionFor(preferences.substr(0, colon));
                !code.empty())
                return code;
            // The last entry has no colon, and npos + 1 wraps round to 0: without this case substr
            // would give the same entry again and the loop would not end.
            preferences = colon == std::string_view::npos ? "" : preferences.substr(colon + 1);
        }
    }
    const std::string_view code = editionFor(locale);
    return code.empty() ? kCzech : code;
}

}  // namespace lang
