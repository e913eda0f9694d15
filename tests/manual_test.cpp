// The man page and the player's manual answer what --help lists: every option, and the manual every
// section a man page of a game has.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/child_process.h"
#include "tests/file_text.h"

namespace {

using testing_support::fileText;

// How roff writes an option: each minus sign escaped.
std::string inRoff(const std::string& option) {
    std::string out;
    for (char c : option) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

}  // namespace

TEST(Manual, EveryOptionOfHelpIsInTheManPageAndThePlayersManual) {
    const testing_support::CommandResult help = testing_support::zarn2("--help");
    ASSERT_EQ(help.status, 0);
    std::set<std::string> options;
    const std::regex option("(^|[\\s,(])(--[a-z][a-z0-9-]*)");
    for (auto m = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         m != std::sregex_iterator(); ++m)
        options.insert((*m)[2]);
    ASSERT_GT(options.size(), 10u) << help.out;
    EXPECT_TRUE(options.count("--seed") && options.count("--help") && options.count("--version"));

    // The man page as the build configures it (with the version), the player's manual as it stands.
    const std::string man = fileText(std::string(ZARN2_BUILD_DIR) + "/zarn2.6");
    const std::string manual = fileText(std::string(ZARN2_SOURCE_DIR) + "/docs/manual.md");
    ASSERT_FALSE(man.empty());
    for (const std::string& o : options) {
        EXPECT_NE(man.find(inRoff(o)), std::string::npos) << o << " is not in the man page";
        EXPECT_NE(manual.find(o), std::string::npos) << o << " is not in docs/manual.md";
    }
}

TEST(Manual, HasTheSectionsOfAGamesManPageAndTheVersion) {
    const std::string man = fileText(std::string(ZARN2_BUILD_DIR) + "/zarn2.6");
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FRONT-ENDS", "OPTIONS",
                                "EXIT STATUS", "ENVIRONMENT", "FILES", "SEE ALSO"})
        EXPECT_NE(man.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
    const testing_support::CommandResult version = testing_support::zarn2("--version");
    const std::string number = version.out.substr(version.out.find(' ') + 1);
    EXPECT_NE(man.find("\"zarn2 " + number.substr(0, number.size() - 1) + "\""), std::string::npos)
        << "the man page's header does not name " << version.out;
}
