// Every translation played through: the walkthrough's keys and the fuzzer's games, every line
// printed found in the catalogue, and every screen laid out as the Czech one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "frontends/common/narrator.h"
#include "frontends/desktop_entry.h"
#include "frontends/headless/play.h"
#include "frontends/options.h"
#include "game/text.h"
#include "lang/catalogue.h"
#include "lang/locale.h"
#include "pc/crt.h"
#include "po_catalogue.h"
#include "support.h"
#include "tests/file_text.h"
#include "tests/fuzz/fuzz_run.h"
#include "whole_game.h"

namespace {

// The lines a catalogue leaves untranslated for now (printed in Czech).
std::set<std::string> untranslated(std::string_view code) {
    std::set<std::string> lines;
    if (code == lang::kCzech) return lines;
    for (const po_catalogue::Entry& e : po_catalogue::read(po_catalogue::catalogueOf(code)))
        if (e.msgstr.empty() || e.fuzzy) lines.insert(e.msgid);
    return lines;
}

// The game in another language while it lives, and the lines it printed that its catalogue lacks
// (other than those it leaves untranslated for now).
class InLanguage {
  public:
    explicit InLanguage(std::string_view code) : untranslated_(untranslated(code)) {
        EXPECT_TRUE(lang::choose(code));
        lang::onMissing([this](std::string_view line) {
            if (!untranslated_.contains(std::string(line))) missing.insert(std::string(line));
        });
    }
    ~InLanguage() {
        lang::onMissing({});
        lang::choose(lang::kCzech);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    std::set<std::string> missing;

  private:
    std::set<std::string> untranslated_;
};

struct Screen {
    bool graphics = false;
    std::vector<std::string> rows;
};

// The transcript's screens, one at each key read.
std::vector<Screen> screens(const std::string& transcript) {
    std::vector<Screen> all;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("--- ", 0) == 0)
            all.push_back({line.find("mode 13h") != std::string::npos, {}});
        else if (!all.empty())
            all.back().rows.push_back(line);
    }
    return all;
}

// A row's first and last column in use, a highlight's mark not counted; nothing for a blank row.
std::optional<std::pair<int, int>> span(const std::string& row) {
    int column = 0, first = -1, last = -1;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size()) ++i;
        if (row[i] != ' ') {
            if (first < 0) first = column;
            last = column;
        }
        ++column;
    }
    if (first < 0) return std::nullopt;
    return std::pair{first, last};
}

// Where the two screens differ in layout: a text row that begins in another column or is blank
// in one of them; a word of a picture off its Czech centre or out of the 40-column grid.
std::string layoutDifference(const Screen& cs, const Screen& en) {
    if (cs.graphics != en.graphics || cs.rows.size() != en.rows.size()) return "another mode";
    for (std::size_t r = 0; r < cs.rows.size(); ++r) {
        const auto a = span(cs.rows[r]), b = span(en.rows[r]);
        const std::string where = "row " + std::to_string(r + 1) + ": \"" + en.rows[r] + "\"";
        if (a.has_value() != b.has_value()) return where + " blank in one language only";
        if (!a) continue;
        if (!cs.graphics && a->first != b->first) return where + " begins in another column";
        if (cs.graphics &&
            (b->second >= 40 || std::abs((a->first + a->second) - (b->first + b->second)) > 1))
            return where + " is off the Czech word's centre";
    }
    return "";
}

}  // namespace

// The menu entry plays each language but Czech in the window from an action of its own, first in
// its Actions line and named in itself (a code without a catalogue: in Czech), and the build's
// entry has one for each catalogue.
TEST(Translations, TheMenuEntryHasAnActionForEachLanguage) {
    const std::string marker(frontends::kDesktopLanguagesMarker);
    EXPECT_EQ(
        frontends::desktopEntryWithLanguages("[Desktop Entry]\nName=ZARN 2\nActions=terminal;\n\n"
                                             "[Desktop Action terminal]\nExec=zarn2\n" +
                                                 marker + "\n",
                                             {"en", "pt_BR"}),
        "[Desktop Entry]\nName=ZARN 2\nActions=lang-en;lang-pt-BR;terminal;\n\n"
        "[Desktop Action terminal]\nExec=zarn2\n"
        "\n[Desktop Action lang-en]\nName=English\nExec=zarn2 --window --lang en\n"
        "\n[Desktop Action lang-pt-BR]\nName=Cesky\nExec=zarn2 --window --lang pt_BR\n");
    const std::string built =
        testing_support::fileText(std::string(ZARN2_BUILD_DIR) + "/" ZARN2_APP_ID ".desktop");
    EXPECT_EQ(built.find(marker), std::string::npos);
    for (const std::string_view code : lang::translations())
        EXPECT_NE(built.find("\nExec=zarn2 --window --lang " + std::string(code) + "\n"),
                  std::string::npos)
            << code;
}

TEST(Translations, TheWalkthroughPlaysToTheEndWithEveryScreenLaidOutAsInCzech) {
    const std::string keys = whole_game::startingAt(1);
    const std::vector<Screen> cs = screens(frontends::play(keys, 7).transcript);
    for (const std::string_view code : lang::translations()) {
        InLanguage language(code);
        const frontends::Played p = frontends::play(keys, 7);
        EXPECT_EQ(p.status, 0) << code << ": " << p.report;
        EXPECT_FALSE(p.outOfKeys) << code;
        EXPECT_TRUE(language.missing.empty()) << code << ": " << *language.missing.begin();
        const std::vector<Screen> shown = screens(p.transcript);
        ASSERT_EQ(cs.size(), shown.size()) << code;
        for (std::size_t i = 0; i < cs.size(); ++i)
            EXPECT_EQ(layoutDifference(cs[i], shown[i]), "") << code << ", read " << i + 1;
    }
}

// The fuzzer reaches the deaths, the dead ends and the quit screen the walkthrough never shows:
// a few shards, each starting at one level (or any), so that they run side by side.
struct FuzzShare {
    const char* name;
    std::uint64_t seed;
    int startLevel;  // as the key walk takes it; 0: any start
    int games;
};

void PrintTo(const FuzzShare& s, std::ostream* o) {
    *o << s.name;
}

class TranslatedFuzz : public testing::TestWithParam<FuzzShare> {};

TEST_P(TranslatedFuzz, GamesPrintNoLineTheCatalogueLacks) {
    const FuzzShare& share = GetParam();
    for (const std::string_view code : lang::translations()) {
        InLanguage language(code);
        const fuzz::RunSummary s = fuzz::fuzzGames(share.seed, share.games, 2000, share.startLevel);
        EXPECT_TRUE(s.failures.empty()) << code << ": " << s.failures.front();
        EXPECT_TRUE(language.missing.empty()) << code << ": " << language.missing.size()
                                              << " lines, the first " << *language.missing.begin();
    }
}

INSTANTIATE_TEST_SUITE_P(Translations, TranslatedFuzz,
                         testing::Values(FuzzShare{"any", 19, 0, 40},
                                         FuzzShare{"level1", 20, 1, 40},
                                         FuzzShare{"level2", 21, 2, 40},
                                         FuzzShare{"level3", 22, 3, 60}),
                         [](const testing::TestParamInfo<FuzzShare>& i) { return i.param.name; });

TEST(English, TheGameSpeaksEnglishAndTheLevelCodesStartLevelsTwoAndThree) {
    InLanguage english("en");
    const frontends::Played whole = frontends::play(whole_game::startingAt(1), 7);
    for (const char* seen :
         {"PRESENTS", "Otherwise just press \\E\\N\\T\\E\\R", "PRISON", "password: kolotoc",
          "COURTYARD", "password: lopata", "ROBBERS", "a \\door appeared.", "the end"})
        EXPECT_NE(whole.transcript.find(seen), std::string::npos) << seen;
    for (int level : {2, 3}) {
        const frontends::Played p = frontends::play(whole_game::startingAt(level));
        EXPECT_EQ(p.status, 0) << p.report;
        EXPECT_EQ(p.transcript.find("PRISON"), std::string::npos);
        EXPECT_EQ(p.transcript.find("COURTYARD") == std::string::npos, level == 3);
        EXPECT_NE(p.transcript.find("the end"), std::string::npos);
    }
}

// A catalogue may land with lines untranslated (printed in Czech), but the English edition has
// every line.
TEST(English, EveryLineIsTranslated) {
    const std::set<std::string> lines = untranslated("en");
    EXPECT_TRUE(lines.empty()) << lines.size() << " lines, the first " << *lines.begin();
}

TEST(English, PlainModeCuesInTheChosenLanguage) {
    InLanguage english("en");
    testing_support::Rig rig;
    frontends::Narrator n;
    zarn::menuHeading("DZBAN");
    zarn::pis("\\prozkoumat dzban");
    zarn::pis("\\sebrat dzban");
    zarn::pis("");
    EXPECT_EQ(n.look(rig.m, frontends::Moment::Wait),
              "JUG\n[p]eer into the jug\n[s]natch the jug\n(keys: p peer, s snatch)\n");
    n.look(rig.m, frontends::Moment::Read);
    zarn::pis("Masivni kameninovy dzban, polity glazurou bez ozdob.");
    EXPECT_EQ(n.look(rig.m, frontends::Moment::Wait),
              "A massive stoneware jug, glazed, with no decoration whatsoever.\n(key)\n");
}

// Letters lit up for show are no keys: plain mode and the touch panel offer any key there, in
// every language (the help's examples, the story's "Tak moc", the crashed window's message).
TEST(Language, DecorationIsNoKey) {
    const std::vector<std::vector<std::string_view>> screens = {
        {"ZAKLADNI NAPOVEDA", "Hra se sklada z popisu lokaci. Nektera pismena v nich jsou ",
         "\\takhle \\bile \\vysvicena. Po stisknuti odpovidajici klavesy",
         "ti pak bude nabidnuta moznost s danym predmetem manipulovat.",
         "Opusteni hry se realizuje stisknutim klavesy \\q nebo \\e\\s\\c"},
        {"Zvedl jsi oci ke stropu a hledal nouzovy vychod. Nebo aspon nouzovy zachod.",
         "\\T\\a\\k\\ \\m\\o\\c bys chtel byt nekde uplne jinde! Kdekoli, jen ne tady."},
        {"Objevil se napis "
         "\\P\\r\\o\\g\\r\\a\\m\\ \\p\\r\\o\\v\\e\\d\\l\\ "
         "\\n\\e\\p\\l\\a\\t\\n\\o\\u\\ \\o\\p\\e\\r\\a\\c\\i\\ "
         "\\a\\ \\b\\u\\d\\e\\ \\u\\k\\o\\n\\c\\e\\n\\.",
         "Wokno *spadlo* a za nim se ti otevira cesta dal."},
    };
    for (const std::string_view code : lang::codes()) {
        InLanguage language(code);
        for (const auto& lines : screens) {
            testing_support::Rig rig;
            frontends::Narrator n;
            for (const std::string_view line : lines) zarn::pis(line);
            n.look(rig.m, frontends::Moment::Wait);
            EXPECT_EQ(n.offer().kind, frontends::Offer::Kind::AnyKey) << code << ": " << lines[0];
            EXPECT_TRUE(frontends::screenKeys(rig.m).empty()) << code << ": " << lines[0];
        }
    }
}

// A real language and its locale that this program has no edition of: the first of a few that
// has no catalogue here, so that a new catalogue does not turn the case into another.
struct NoEdition {
    std::string code, locale;
};
NoEdition noEdition() {
    const std::vector<std::string_view> codes = lang::codes();
    for (const NoEdition& language : std::initializer_list<NoEdition>{
             {"de", "de_DE"}, {"fr", "fr_FR"}, {"it", "it_IT"}, {"pl", "pl_PL"}, {"hu", "hu_HU"}})
        if (std::find(codes.begin(), codes.end(), language.code) == codes.end()) return language;
    ADD_FAILURE() << "every language of the list has an edition: add one that has none";
    return {};
}

TEST(Language, TheLocaleAsksForAnEditionWhereThereIsOne) {
    const NoEdition other = noEdition();
    const struct {
        lang::LocaleVariables locale;
        std::string_view edition;
    } cases[] = {
        {{"", "", "", "en_GB.UTF-8"}, "en"},
        {{"", "", "", "en"}, "en"},
        {{"", "", "", other.locale + ".UTF-8"}, "cs"},  // no edition: the original
        {{"", "", "", ""}, "cs"},
        {{"", "cs_CZ.UTF-8", "", "en_GB.UTF-8"}, "cs"},  // LC_ALL before LANG
        {{"", "", "en_US.UTF-8", "cs_CZ.UTF-8"}, "en"},  // LC_MESSAGES before LANG
        {{other.code + ":en_AU:cs", "", "", other.locale + ".UTF-8"},
         "en"},  // the first preference with an edition
        {{"cs", "", "", "en_GB.UTF-8"}, "cs"},
        {{"en", "C", "", ""}, "cs"},  // the C locale reads no preferences, as gettext does
        {{"en", "", "", "C.UTF-8"}, "cs"},
        {{"", "", "", "en_IE.UTF-8@euro"}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lang::languageForLocale(c.locale), c.edition)
            << c.locale.language << "|" << c.locale.lcAll << "|" << c.locale.lcMessages << "|"
            << c.locale.lang;
}

// What a person's front-end plays in: --lang, else the choice kept from the menu, else the
// locale's edition; the headless player, for tests and tools, plays Czech unless told.
TEST(Language, APersonPlaysInTheLocalesEditionOrTheKeptChoice) {
    const std::filesystem::path config =
        std::filesystem::path(testing::TempDir()) / ("zarn2-config-" + std::to_string(getpid()));
    std::filesystem::remove_all(config);
    const std::string english =
        "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8 XDG_CONFIG_HOME=" +
        config.string() + " ";
    auto plain = [&](const std::string& env, const std::string& args = "") {
        return testing_support::shell("(printf 'xx' | " + env + "timeout 60 " + ZARN2_BINARY +
                                      " --plain " + args + ")")
            .out;
    };
    EXPECT_NE(plain(english).find("PRESENTS"), std::string::npos) << plain(english);
    EXPECT_NE(plain(english, "--lang cs").find("UVADI"), std::string::npos);
    std::filesystem::create_directories(config / "zarn2");
    std::ofstream(config / "zarn2" / "language") << "cs\n";
    EXPECT_NE(plain(english).find("UVADI"), std::string::npos) << plain(english);
    std::ofstream(config / "zarn2" / "language") << "xx\n";  // no such language: the locale's
    EXPECT_NE(plain(english).find("PRESENTS"), std::string::npos);

    const std::string keys = " --headless --keys x{Enter}x --transcript -";
    const auto headless = testing_support::shell(english + ZARN2_BINARY + keys);
    EXPECT_NE(headless.out.find("Jinak stiskni pouze"), std::string::npos) << headless.out;
    EXPECT_NE(testing_support::zarn2("--lang en" + keys).out.find("Otherwise just press"),
              std::string::npos);
    // The error names every language the program has: Czech and those of the catalogues the
    // build compiled in.
    const std::string other = noEdition().code;
    const auto unknown = testing_support::zarn2("--lang " + other + keys);
    EXPECT_EQ(unknown.status, 2);
    std::vector<std::string> codes;
    for (const std::string& path : po_catalogue::catalogues())
        codes.push_back(std::filesystem::path(path).stem().string());
    std::sort(codes.begin(), codes.end());
    codes.insert(codes.begin(), "cs");
    EXPECT_EQ(unknown.out, "zarn2: --lang takes " + frontends::spokenList(codes, "or") + ", not '" +
                               other + "'\n");
    std::filesystem::remove_all(config);
}

// A log names the language it was played in, and plays in it unless told otherwise.
TEST(Language, ALogPlaysInItsLanguageUnlessToldOtherwise) {
    const std::string path = testing::TempDir() + "/zarn2-english-" + std::to_string(getpid());
    std::ofstream(path) << "{log 1 seed 3 lang en}\n{at 0}xx\n";
    const std::string play = "--headless --keys-file " + path + " --transcript -";
    EXPECT_NE(testing_support::zarn2(play).out.find("Otherwise just press"), std::string::npos);
    EXPECT_NE(testing_support::zarn2(play + " --lang cs").out.find("Jinak stiskni pouze"),
              std::string::npos);
    std::filesystem::remove(path);
}
