#include "frontends/common/language_choice.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <span>
#include <vector>

#include "frontends/common/output_file.h"
#include "frontends/common/xdg_folder.h"
#include "frontends/keylog/replay.h"
#include "lang/catalogue.h"
#include "lang/locale.h"

namespace frontends {

namespace {

constexpr const char* kFile = "/language";

bool isLanguage(std::string_view code) {
    const std::vector<std::string_view> codes = lang::codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::optional<std::string> rememberedLanguage() {
    std::string error;
    const std::string folder =
        xdgFolder("XDG_CONFIG_HOME", ".config", "settings", error, Make::No);
    if (folder.empty()) return std::nullopt;
    std::ifstream in(folder + kFile);
    std::string code;
    if (!std::getline(in, code) || !isLanguage(code)) return std::nullopt;
    return code;
}

std::string rememberLanguage(std::string_view code) {
    std::string error;
    const std::string folder = xdgFolder("XDG_CONFIG_HOME", ".config", "settings", error);
    if (folder.empty()) return error;
    const std::string text = std::string(code) + "\n";
    const int failed =
        replaceFile(folder + kFile, std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size()));
    return failed == 0 ? std::string()
                       : "cannot keep the language in " + folder + kFile + ": " +
                             std::strerror(failed);
}

std::string languageToPlay(const Options& o) {
    if (o.language) return *o.language;
    if (o.replay && o.startLog && isLanguage(o.startLog->header.language))
        return o.startLog->header.language;
    if (o.frontEnd == "headless") return std::string(lang::kCzech);
    if (std::optional<std::string> remembered = rememberedLanguage()) return *remembered;
    return std::string(lang::languageForLocale(lang::localeOfEnvironment()));
}

}  // namespace frontends
