// The program as the Debian package installed it (tests/package/deb_test.sh gives its path in
// ZARN2_INSTALLED and the package's version in ZARN2_PACKAGE_VERSION) plays as the build's does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/headless/play.h"
#include "tests/child_process.h"
#include "tests/whole_game.h"

namespace {

// An unset variable comes back as an empty string, because a std::string must not be built from a
// null pointer.
std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

TEST(InstalledPackage, PlaysTheWholeGameAsTheBuildDoes) {
    const std::string installed = fromEnvironment("ZARN2_INSTALLED");
    // ASSERT, not EXPECT: with no path the command below would start at its options.
    ASSERT_FALSE(installed.empty()) << "run by tests/package/deb_test.sh";
    const std::string keys = whole_game::startingAt(1);
    const std::filesystem::path keysFile =
        std::filesystem::temp_directory_path() / ("zarn2-package-keys-" + std::to_string(getpid()));
    // The unnamed stream closes at the end of this statement, so the keys are all written out
    // before the program starts reading them.
    std::ofstream(keysFile) << keys;
    const testing_support::CommandResult played = testing_support::shell(
        installed + " --headless --seed 7 --transcript - --keys-file " + keysFile.string());
    std::filesystem::remove(keysFile);
    EXPECT_EQ(played.status, 0) << played.out.substr(played.out.size() - 500);
    // The seed must be the one on the command line above, 7, or the two transcripts could not be
    // expected to match.
    const frontends::Played expected = frontends::play(keys, 7);
    EXPECT_EQ(expected.status, 0);
    // Compared inside EXPECT_TRUE so that a mismatch prints this one message, not two whole
    // transcripts.
    EXPECT_TRUE(played.out == expected.transcript) << "the installed game played differently";
}

TEST(InstalledPackage, ItsVersionIsThePackages) {
    const testing_support::CommandResult v =
        testing_support::shell(fromEnvironment("ZARN2_INSTALLED") + " --version");
    EXPECT_EQ(v.status, 0);
    // The match is exact, final newline included.
    EXPECT_EQ(v.out, "zarn2 " + fromEnvironment("ZARN2_PACKAGE_VERSION") + "\n");
}
