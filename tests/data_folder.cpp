// Every test process keeps the saves and autosaves of the games it plays, and of the zarn2 it
// starts, in a data folder of its own: never in the home of whoever runs the tests, and never one
// that another test's game left an autosave in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class OwnDataFolder : public testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("zarn2-tests-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    // A game a test started may still be ending (a tmux pane's, writing its autosave as the
    // server goes away): what it leaves is not the test's failure.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path folder_;
};

[[maybe_unused]] testing::Environment* const kOwnDataFolder =
    testing::AddGlobalTestEnvironment(new OwnDataFolder);

}  // namespace
