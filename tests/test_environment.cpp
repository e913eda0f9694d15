// A person's front-end plays in the language chosen last time, else in the locale's: the players
// the tests start have Czech chosen, whatever the locale and the settings of whoever runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class CzechPlayers : public testing::Environment {
  public:
    void SetUp() override {
        const std::filesystem::path settings =
            std::filesystem::path(testing::TempDir()) /
            ("zarn2-test-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(settings / "zarn2");
        std::ofstream(settings / "zarn2" / "language") << "cs\n";
        ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        folder_ = settings;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

  private:
    std::filesystem::path folder_;
};

const testing::Environment* const czechPlayers =
    testing::AddGlobalTestEnvironment(new CzechPlayers);

}  // namespace
