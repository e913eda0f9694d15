// The saves and autosaves of the games a process plays, and of the zarn2 it starts, kept in a
// data folder of its own while it runs: never in the home of whoever runs it (a game ended by a
// signal or by a key keeps an autosave there), and never one that another run's game left an
// autosave in.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class OwnDataFolder {
  public:
    // `who` names the run in the folder's name (with its pid).
    explicit OwnDataFolder(const std::string& who)
        : folder_(std::filesystem::temp_directory_path() /
                  ("zarn2-" + who + "-data-" + std::to_string(::getpid()))) {
        // A run with this pid before that was killed left its folder, and maybe an autosave.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    // A game the run started may still be ending (writing its autosave as it goes): what it
    // leaves is not the run's failure.
    ~OwnDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

  private:
    std::filesystem::path folder_;
};

}  // namespace testing_support
