/*
 * Keeps the language choice as a one-line file holding a language code. Writing and reading build
 * the same path from the settings folder, and a code read back counts only if the catalogue lists
 * it.
 */
#include "frontends/common/language_choice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

#include "frontends/common/output_file.h"
#include "frontends/common/xdg_folder.h"
#include "lang/catalogue.h"

namespace frontends {

namespace {

constexpr const char* kFile = "/language";

}  // namespace

bool isLanguage(std::string_view code) {
    const std::vector<std::string_view> codes = lang::codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<std::string> rememberedLanguage() {
    std::string error;
    const std::string folder = xdgFolder("XDG_CONFIG_HOME", ".config", "settings", error, Make::No);
    if (folder.empty()) return std::nullopt;
    std::ifstream in(folder + kFile);
    std::string code;
    // A file that is missing or empty fails the read, and an unlisted code is refused too; the
    // caller sees both as no choice made.
    if (!std::getline(in, code) || !isLanguage(code)) return std::nullopt;
    return code;
}

std::string rememberLanguage(std::string_view code) {
    std::string error;
    const std::string folder = xdgFolder("XDG_CONFIG_HOME", ".config", "settings", error);
    if (folder.empty()) return error;
    const std::string text = std::string(code) + "\n";
    // Zero means success; any other value is an error number that strerror turns into words.
    const int failed = replaceFile(
        folder + kFile, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return failed == 0 ? std::string()
                       : lang::message("jazyk nelze zapamatovat v %s: %s",
                                       {folder + kFile, std::strerror(failed)});
}

}  // namespace frontends
