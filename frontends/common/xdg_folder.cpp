/*
 * Finds the program's folder under an XDG base directory and, when asked, makes it. The base is
 * chosen first, then a dangling link is ruled out, then the folder is made; each failure fills
 * error and returns an empty string.
 */
#include "frontends/common/xdg_folder.h"

#include <cstdlib>
#include <filesystem>

namespace frontends {

std::string xdgFolder(const char* variable, const char* underHome, const std::string& what,
                      std::string& error, Make make) {
    std::filesystem::path folder;
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    // A relative value counts as unset, and HOME is tried instead.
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
    // Checked before create_directories, so that the message can name the link's missing target.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, ec)) &&
        !std::filesystem::exists(folder, ec)) {
        error = "cannot make the folder for " + what + " " + folder.string() +
                ": it is a link to " + std::filesystem::read_symlink(folder, ec).string() +
                ", which does not exist";
        return {};
    }
    std::filesystem::create_directories(folder, ec);
    // Success also needs a folder at the path, not just no error code.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the folder for " + what + " " + folder.string() +
                (ec ? ": " + ec.message() : std::string());
        return {};
    }
    return folder.string();
}

}  // namespace frontends
