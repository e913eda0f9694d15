#include "frontends/common/xdg_folder.h"

#include <cstdlib>
#include <filesystem>

namespace frontends {

std::string xdgFolder(const char* variable, const char* underHome, const std::string& what,
                      std::string& error, Make make) {
    std::filesystem::path folder;
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    if (set && *set == '/') {
        folder = set;
    } else if (home && *home) {
        folder = std::filesystem::path(home) / underHome;
    } else {
        error = "no folder for " + what + ": neither " + variable + " nor HOME is set";
        return {};
    }
    folder /= "zarn2";
    if (make == Make::No) return folder.string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the folder for " + what + " " + folder.string() +
                (ec ? ": " + ec.message() : std::string());
        return {};
    }
    return folder.string();
}

}  // namespace frontends
