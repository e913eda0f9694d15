// The benchmarks' and tests' support for the processes they start: a child's code that throws,
// a data folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/child_process.h"
#include "tests/own_data_folder.h"

// A child whose code throws ends there, with 127, and runs none of the caller's code after it.
TEST(ChildSupport, AChildOnAPseudoTerminalWhoseCodeThrowsEndsThere) {
    int master = -1;
    const pid_t pid = testing_support::forkOnPty({25, 80, 0, 0}, master, []() -> int {
        throw std::runtime_error("the child's code failed");
    });
    ASSERT_GT(pid, 0);
    const int status = testing_support::waitFor(pid, std::chrono::seconds(30));
    if (status < 0) kill(pid, SIGKILL), testing_support::waitFor(pid, std::chrono::seconds(5));
    EXPECT_EQ(status, 127);
    close(master);
}

// A data folder left by a killed run with the same pid holds nothing when a new run starts.
TEST(ChildSupport, ADataFolderLeftByAKilledRunIsEmptiedFirst) {
    const char* const before = std::getenv("XDG_DATA_HOME");
    const std::string kept = before ? before : "";
    const std::filesystem::path left = std::filesystem::temp_directory_path() /
                                       ("zarn2-support-test-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(left / "zarn2");
    std::ofstream(left / "zarn2" / "autosave.log") << "a game before";
    {
        const testing_support::OwnDataFolder data("support-test");
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), left.c_str());
        EXPECT_FALSE(std::filesystem::exists(left / "zarn2" / "autosave.log"));
    }
    EXPECT_FALSE(std::filesystem::exists(left));
    if (before) setenv("XDG_DATA_HOME", kept.c_str(), 1);
}
