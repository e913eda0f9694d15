// The table of front-ends: which one runs, how one that cannot start ends, options that belong
// to another, and the documents made from the same rows.
#include "frontends/front_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "frontends/options.h"
#include "tests/file_text.h"
#include "tests/scratch_folder.h"
#include "xvfb.h"

using testing_support::CommandResult;
using testing_support::zarn2;

namespace {

// Environment for a run without a display (whatever the test's own environment has).
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
// SDL's libraries (D-Bus) keep what they allocate until the process ends: not ours to report.
constexpr const char* kSdl = "ASAN_OPTIONS=detect_leaks=0";

}  // namespace

TEST(FrontEnds, AnOptionOfAnotherFrontEndIsABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--keys", "x"}, "--keys belongs to --headless"},
        {{"--window", "--transcript", "-"}, "--transcript belongs to --headless"},
        {{"--plain", "--colours", "16"}, "--colours belongs to --terminal"},
        {{"--headless", "--keys", "x", "--ascii"}, "--ascii belongs to --terminal"},
        {{"--terminal", "--window"}, "--window cannot be combined with another front-end"},
        {{"--seed", "1", "--plain"}, ""},
        {{"--ascii"}, ""},  // the terminal may still be the one chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontends::parseOptions(c.args).error, c.error) << c.args[0];
    const frontends::Options o = frontends::parseOptions({"--colours", "16"}).options;
    EXPECT_EQ(frontends::optionsFit(o, "terminal"), "");
    EXPECT_EQ(frontends::optionsFit(o, "window"),
              "--colours belongs to --terminal, and the window was chosen; add --terminal to "
              "play there");
}

TEST(FrontEnds, OneThatCannotStartEndsAtOnceWithOneLineAndStatusFive) {
    struct Case {
        const char* env;
        const char* args;
        const char* line;
    } cases[] = {
        {kNoDisplay, "", "zarn2: no window and no terminal to play in (window: no display"},
        {"-u WAYLAND_DISPLAY DISPLAY=:97", "",
         "zarn2: no window and no terminal to play in (window: cannot reach the display "
         "(DISPLAY=:97"},
        {"-u WAYLAND_DISPLAY DISPLAY=:97", "--window", "zarn2: cannot reach the display"},
        {kNoDisplay, "--window", "zarn2: "},
        {"", "--terminal", "zarn2: --terminal needs a terminal: standard input is not a terminal"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const CommandResult r = zarn2(c.args, std::string(c.env) + " " + kSdl);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(r.status, frontends::kCannotStart) << c.env << " " << c.args << ": " << r.out;
        EXPECT_EQ(r.out.rfind(c.line, 0), 0u) << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
}

TEST(FrontEnds, AnXServerThatRefusesTheConnectionIsNoDisplay) {
    // The server takes only the holders of a cookie, and zarn2 has none (XAUTHORITY=/dev/null).
    // An authority file entry: family (any), address, display number, name, data, each but the
    // family as a 16-bit length and its bytes.
    const testing_support::ScratchFolder folder;
    const std::string auth = folder / "xauth";
    {
        std::ofstream f(auth, std::ios::binary);
        auto field = [&](const std::string& s) {
            f.put(static_cast<char>(s.size() >> 8)).put(static_cast<char>(s.size() & 0xFF)) << s;
        };
        f.put('\xFF').put('\xFF');
        field("");
        field("");
        field("MIT-MAGIC-COOKIE-1");
        field("0123456789abcdef");
    }
    testing_support::Xvfb x("640x480x24", false, {"-auth", auth});
    if (!x.running()) GTEST_SKIP() << "Xvfb is not installed";
    const std::string env =
        "-u WAYLAND_DISPLAY XAUTHORITY=/dev/null DISPLAY=" + x.display() + " " + kSdl;
    const CommandResult r = zarn2("--window", env);
    EXPECT_EQ(r.status, frontends::kCannotStart) << r.out;
    // Xlib says why the server refused; the line after it is ours.
    EXPECT_NE(r.out.find("zarn2: cannot reach the display"), std::string::npos) << r.out;
}

TEST(FrontEnds, AnOptionTheWindowWouldIgnoreStopsTheAutomaticChoice) {
    testing_support::Xvfb x("640x480x24");
    if (!x.running()) GTEST_SKIP() << "Xvfb is not installed";
    const CommandResult r =
        zarn2("--colours 16", "-u WAYLAND_DISPLAY DISPLAY=" + x.display() + " " + kSdl);
    EXPECT_EQ(r.status, frontends::kBadCommandLine) << r.out;
    EXPECT_EQ(r.out,
              "zarn2: --colours belongs to --terminal, and the window was chosen; add --terminal "
              "to play there\n");
}

namespace {

// Each row of `rows` takes another's option only where it is an option of the table that the
// row does not have already (without its alsoTakes, it would not belong to the row), once.
void expectEachTakesOthersOptionsOnce(const std::vector<frontends::FrontEndRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const frontends::FrontEndRow& f = rows[i];
        std::vector<frontends::FrontEndRow> without = rows;
        without[i].alsoTakes.clear();
        for (std::string_view name : f.alsoTakes) {
            const frontends::OptionRow* o = frontends::optionByName(name);
            ASSERT_NE(o, nullptr) << f.name << ": " << name;
            EXPECT_EQ(std::count(f.alsoTakes.begin(), f.alsoTakes.end(), name), 1) << f.name;
            EXPECT_FALSE(frontends::frontEndsIn(without, *o).contains(f.name))
                << f.name << " takes its own " << name;
        }
    }
}

}  // namespace

// An option's owner is a row of the table, and a row takes another's option only where it is not
// its own already.
TEST(FrontEnds, EveryOptionBelongsToFrontEndsOfTheTable) {
    for (const frontends::OptionRow& o : frontends::optionTable()) {
        if (o.owner.of != frontends::OptionOwner::Of::oneFrontEnd) continue;
        EXPECT_NE(frontends::frontEndByName(o.owner.frontEnd), nullptr) << o.name;
    }
    expectEachTakesOthersOptionsOnce(frontends::frontEndTable());
}

// How the errors and the help list the languages and the front-ends.
TEST(FrontEnds, ListsAreSpokenAsASentenceSaysThem) {
    using Items = std::vector<std::string>;
    const struct {
        Items items;
        const char* last;
        const char* spoken;
    } cases[] = {
        {{}, "or", ""},
        {{"cs"}, "or", "cs"},
        {{"cs", "en"}, "or", "cs or en"},
        {{"cs", "de", "en"}, "or", "cs, de or en"},
        {{"--window", "--terminal", "--plain"}, "and", "--window, --terminal and --plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(frontends::spokenList(c.items, c.last), c.spoken);
}

// A row that takes another's option shares it: the option belongs to its owner's rows and the
// takers', in the table's order, and says so in its misfit line.
TEST(FrontEnds, ARowThatTakesAnotherFrontEndsOptionSharesIt) {
    std::vector<frontends::FrontEndRow> rows = frontends::frontEndTable();
    rows.insert(rows.begin(), {"first", "", "", nullptr, nullptr, false, {"--colours"}});
    rows.push_back({"quiet", "", "", nullptr, nullptr, false, {"--keys", "--record"}});
    const auto belongs = [&rows](std::string_view option) {
        return frontends::frontEndsIn(rows, *frontends::optionByName(option));
    };
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(belongs("--keys").names(), (Names{"headless", "quiet"}));
    EXPECT_EQ(belongs("--keys").switches(), "--headless and --quiet");
    EXPECT_EQ(belongs("--record").names(), (Names{"window", "terminal", "plain", "quiet"}));
    EXPECT_EQ(belongs("--colours").names(), (Names{"first", "terminal"}));
    EXPECT_EQ(belongs("--transcript").names(), Names{"headless"});
    EXPECT_TRUE(belongs("--seed").every());
    EXPECT_TRUE(belongs("--keys").contains("quiet") && !belongs("--keys-file").contains("quiet"));
    expectEachTakesOthersOptionsOnce(rows);
}

// --help and the man page's tables are made from the tables, and the player's manual's by make
// docs, which writes them into the manual as it is read in the repository.
TEST(FrontEnds, TheManualAndTheManPageShowTheTables) {
    const std::string manual =
        testing_support::fileText(std::string(ZARN2_SOURCE_DIR) + "/docs/manual.md");
    const std::string man = testing_support::fileText(std::string(ZARN2_BUILD_DIR) + "/zarn2.6");
    for (const std::string& block : {frontends::manualFrontEnds(), frontends::manualOptions(),
                                     frontends::manualExitStatuses()})
        EXPECT_NE(manual.find(block), std::string::npos) << "docs/manual.md: its tables are out "
                                                            "of date (make docs writes them)";
    EXPECT_EQ(frontends::manualWithTables(manual), manual)
        << "docs/manual.md: its tables are out of date (make docs writes them)";
    for (const std::string& block : {frontends::manFrontEnds(), frontends::manExitStatuses()})
        EXPECT_NE(man.find(block), std::string::npos) << "the man page should have:\n" << block;
    const std::string help = frontends::usage();
    for (const frontends::FrontEndRow& f : frontends::frontEndTable())
        EXPECT_NE(help.find("--" + std::string(f.name)), std::string::npos) << f.name;
    for (const frontends::OptionRow& o : frontends::optionTable())
        EXPECT_NE(help.find(std::string(o.name)), std::string::npos) << o.name;
}
