// The rules every entry of every language catalogue (po/*.po) keeps, so that a translated game
// plays with the same keys and looks the same: checked over the whole catalogue, and each rule
// shown to catch a broken entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "po_catalogue.h"

using po_catalogue::Entry;

namespace {

const std::string kPrintedAsItIs = "printed as it is";
const std::string kGraphicWord = "a word of a graphic screen";
const std::string kPlainCue = "a cue of the plain mode";
const std::string kMessage = "a message of a front-end";
const std::string kPageText = "a text of the page";
const std::string kDecoration = "decoration";  // highlighted letters that are no keys

// A line as the screen shows it: its width in columns and its highlighted letters, folded.
struct Shown {
    std::size_t width = 0;
    std::string keys;
};

Shown shown(const Entry& e, const std::string& line) {
    if (e.hasComment(kPrintedAsItIs) || e.hasComment(kGraphicWord) || e.hasComment(kPlainCue) ||
        e.hasComment(kMessage) || e.hasComment(kPageText))
        return {line.size(), ""};
    Shown s;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            if (++i == line.size()) break;
            if (std::isalnum(static_cast<unsigned char>(line[i])))
                s.keys += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        }
        ++s.width;
    }
    return s;
}

std::size_t leadingBlanks(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' ');
}

// Each broken rule of an entry, one line each.
std::vector<std::string> faults(const Entry& e) {
    // Not translated yet: the game prints the Czech line, which keeps every rule.
    if (e.msgstr.empty() || e.fuzzy) return {};
    std::vector<std::string> f;
    const Shown cs = shown(e, e.msgid), tr = shown(e, e.msgstr);
    if (tr.keys != cs.keys && !e.hasComment(kDecoration))
        f.push_back("highlighted letters '" + tr.keys + "', the Czech line's '" + cs.keys + "'");
    // A line of 80 columns wraps, and its line end then leaves a row empty: the same rows. What is
    // said outside the game's screen (a notice, the page, a plain-mode cue) has no rows to keep.
    const bool offTheScreen =
        e.hasComment(kMessage) || e.hasComment(kPageText) || e.hasComment(kPlainCue);
    if (!offTheScreen && tr.width / 80 != cs.width / 80)
        f.push_back(std::to_string(tr.width) + " columns where the Czech line has " +
                    std::to_string(cs.width) + " (another number of rows)");
    if (std::count(e.msgstr.begin(), e.msgstr.end(), '\n') !=
        std::count(e.msgid.begin(), e.msgid.end(), '\n'))
        f.push_back("another number of line breaks");
    if (leadingBlanks(e.msgstr) != leadingBlanks(e.msgid)) f.push_back("another indentation");
    if (e.hasComment(kPrintedAsItIs) && std::count(e.msgstr.begin(), e.msgstr.end(), '\\') !=
                                            std::count(e.msgid.begin(), e.msgid.end(), '\\'))
        f.push_back("printed as it is, but another number of backslashes");
    if (e.hasComment(kGraphicWord) && tr.width > 40) f.push_back("wider than the 40-column grid");
    for (const std::string code : {"kolotoc", "lopata"})
        if ((e.msgid.find(code) != std::string::npos) != (e.msgstr.find(code) != std::string::npos))
            f.push_back("the level code " + code + " changed");
    return f;
}

Entry entry(std::string comment, std::string msgid, std::string msgstr, bool fuzzy = false) {
    Entry e;
    if (!comment.empty()) e.comments.push_back(comment);
    e.msgid = std::move(msgid), e.msgstr = std::move(msgstr), e.fuzzy = fuzzy;
    return e;
}

}  // namespace

TEST(CatalogueRules, EveryEntryOfEveryCatalogueKeepsThem) {
    ASSERT_FALSE(po_catalogue::catalogues().empty());
    for (const std::string& path : po_catalogue::catalogues()) {
        const std::vector<Entry> entries = po_catalogue::read(path);
        EXPECT_GT(entries.size(), 500u) << path;
        for (const Entry& e : entries)
            for (const std::string& fault : faults(e))
                ADD_FAILURE() << path << ":" << e.line << ": \"" << e.msgid << "\": " << fault;
    }
}

TEST(CatalogueRules, EachBrokenRuleIsFound) {
    const struct {
        Entry entry;
        std::string fault;
    } broken[] = {
        {entry("", "\\prozkoumat kavalec", "Peer at the \\bunk"), "highlighted letters 'b'"},
        {entry("", "\\prozkoumat kavalec", "Examine the bunk"), "highlighted letters ''"},
        {entry(kDecoration, "\\T\\a\\k\\ \\m\\o\\c!", "\\S\\o\\ \\m\\u\\c\\h!"), ""},
        {entry("", "Jinak stiskni pouze \\E\\N\\T\\E\\R", "Else press \\E\\N\\T\\E\\R\\!"), ""},
        {entry("", "Suple je prazdne.", std::string(80, 'x')), "80 columns"},
        {entry(kMessage, "ulozeno: %s", "saved: %s" + std::string(80, 'x')), ""},
        {entry("", "Suple je prazdne.", "The drawer\nis empty."), "line breaks"},
        {entry("", "    (5) dvere.", "(5) door."), "indentation"},
        {entry(kPrintedAsItIs, "printf(\"!\\n\");", "printf(\"!n\");"), "backslashes"},
        {entry(kGraphicWord, "konec", std::string(41, 'x')), "40-column"},
        {entry("", "heslo: kolotoc", "password: merry-go-round"), "kolotoc changed"},
        {entry("", "Suple je prazdne.", ""), ""},  // not translated yet: printed in Czech
        {entry("", "Suple je prazdne.", std::string(80, 'x'), true), ""},  // a guess, left out
    };
    for (const auto& b : broken) {
        const std::vector<std::string> f = faults(b.entry);
        if (b.fault.empty()) {
            EXPECT_TRUE(f.empty()) << b.entry.msgstr << ": " << (f.empty() ? "" : f[0]);
            continue;
        }
        ASSERT_EQ(f.size(), 1u) << b.entry.msgstr;
        EXPECT_NE(f[0].find(b.fault), std::string::npos) << f[0];
    }
    EXPECT_TRUE(faults(entry("", "\\prozkoumat kavalec", "\\Peer at the bunk")).empty());
}

// The template translators start from, without the moment it was made.
std::string templateText(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("\"POT-Creation-Date:", 0) != 0) text += line + "\n";
    return text;
}

// Every line in the code is a msgid of every catalogue (a new line shows up as a missing entry,
// which may stay untranslated), and of the committed template po/zarn2.pot.
TEST(CatalogueRules, EveryLineOfTheCodeHasAnEntry) {
    // One file per run: other runs of the suite may extract at the same time.
    const std::string pot =
        testing::TempDir() + "/zarn2-lines-" + std::to_string(getpid()) + ".pot";
    const auto extracted =
        testing_support::shell(ZARN2_SOURCE_DIR "/tools/extract-lines.sh " + pot);
    ASSERT_EQ(extracted.status, 0) << extracted.out;
    for (const std::string& path : po_catalogue::catalogues()) {
        const auto compared =
            testing_support::shell("msgcmp --use-untranslated --use-fuzzy " + path + " " + pot);
        EXPECT_EQ(compared.status, 0) << compared.out;
    }
    EXPECT_EQ(templateText(pot), templateText(ZARN2_SOURCE_DIR "/po/zarn2.pot"))
        << "po/zarn2.pot is out of date: tools/extract-lines.sh po/zarn2.pot";
    std::filesystem::remove(pot);
}
