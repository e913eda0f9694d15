// What plain mode tells of the real game: every graphic screen in a short description, and at
// every scene and menu of the three levels the words of the cue's keys, as the game's own lines
// highlight them (the catalogue's entries, in Czech and in English).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/narrator.h"
#include "frontends/common/screen_text.h"
#include "frontends/headless/play.h"
#include "lang/catalogue.h"
#include "level3_game.h"
#include "po_catalogue.h"
#include "scene_keys.h"
#include "screen_rows.h"
#include "whole_game.h"

using frontends::Moment;
using frontends::Narrator;
using frontends::Offer;

namespace {

// A cue of keys, and the screen (as the transcript writes it) it was told on.
struct Cue {
    Offer offer;
    std::vector<std::string> rows;
};

struct Told {
    std::vector<std::string> pictures;  // the lines that tell a graphic screen
    std::vector<std::string> symbols;   // the lines that tell the rain or the field of symbols
    std::vector<Cue> cues;
};

// Plays `keys`, the narrator looking at every key read, in the language chosen (the game's
// default unless `language` is given).
Told narrate(const std::string& keys, std::string_view language = lang::kCzech) {
    EXPECT_TRUE(lang::choose(language));
    Narrator n;
    Told t;
    frontends::play(keys, std::nullopt, [&](const pc::Machine& m, int) {
        const std::string said = n.look(m, Moment::Read);
        for (const std::string& line : testing_support::rowsOf(said))
            if (line.starts_with(lang::line("[obrazek]")))
                t.pictures.push_back(line);
            else if (line.starts_with(lang::line("[dest znaku]")) ||
                     line.starts_with(lang::line("[pole symbolu]")))
                t.symbols.push_back(line);
        if (said.find(lang::line("(klavesy: ")) != std::string::npos)
            t.cues.push_back({n.offer(), testing_support::rowsOf(frontends::screenRows(m))});
    });
    lang::choose(lang::kCzech);
    return t;
}

// A game's line with its highlighted letters, as the code and the transcript write it ("\d"):
// each letter highlighted alone (a run of them is only stressed) and the word it stands in.
std::vector<std::pair<char, std::string>> keyWords(const std::string& marked) {
    std::string text;
    std::vector<bool> lit;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const bool highlighted = marked[i] == '\\' && i + 1 < marked.size();
        if (highlighted) ++i;
        text += marked[i];
        lit.push_back(highlighted);
    }
    const auto inWord = [&](std::size_t i) {
        return std::isalnum(static_cast<unsigned char>(text[i]));
    };
    std::vector<std::pair<char, std::string>> keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!lit[i] || (i > 0 && lit[i - 1]) || (i + 1 < text.size() && lit[i + 1])) continue;
        std::size_t from = i, to = i + 1;
        while (from > 0 && inWord(from - 1) && inWord(i)) --from;
        while (to < text.size() && inWord(to) && inWord(i)) ++to;
        keys.emplace_back(text[i], text.substr(from, to - from));
    }
    return keys;
}

// Every line of the game in `language` (without its trailing blanks, as a screen row shows it),
// from the template (Czech) or the language's catalogue: the translation where there is one, else
// the Czech msgid (a line left untranslated is printed in Czech).
std::set<std::string> gameLines(std::string_view language) {
    const std::string file = language == lang::kCzech ? ZARN2_SOURCE_DIR "/po/zarn2.pot"
                                                      : po_catalogue::catalogueOf(language);
    std::set<std::string> lines;
    for (const po_catalogue::Entry& e : po_catalogue::read(file)) {
        const bool translated = language != lang::kCzech && !e.msgstr.empty() && !e.fuzzy;
        std::string line = translated ? e.msgstr : e.msgid;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.insert(line);
    }
    return lines;
}

// What the cue of a screen must offer: the keys of its rows, each once, with their words, from
// the game's own lines; and the rows with keys that are no line of the game.
std::pair<Offer, std::vector<std::string>> expectedOffer(const Cue& cue,
                                                         const std::set<std::string>& lines) {
    Offer expected{Offer::Kind::Keys, {}, {}};
    std::vector<std::string> unknown;
    for (const std::string& row : cue.rows) {
        const auto keys = keyWords(row);
        if (keys.empty()) continue;
        // A question put to a robber stands in quotes.
        const bool quoted = row.size() > 2 && row.front() == '"' && row.back() == '"';
        if (!lines.contains(row) && !(quoted && lines.contains(row.substr(1, row.size() - 2))))
            unknown.push_back(row);
        for (const auto& [key, word] : keys) {
            if (expected.keys.find(key) != std::string::npos) continue;
            expected.keys += key;
            expected.words.push_back(word);
        }
    }
    return {expected, unknown};
}

}  // namespace

TEST(PlainTold, EveryKeyOfACueNamesTheWordTheGamesLineHighlightsItIn) {
    // The three levels by the walkthrough, the cell's menus and the courtyard's too.
    const std::string keys = whole_game::startingAt(1);
    for (const std::string_view language : lang::codes()) {
        const std::set<std::string> lines = gameLines(language);
        const Told told = narrate(keys, language);
        std::set<std::string> headings;
        for (const Cue& cue : told.cues) {
            const auto [expected, unknown] = expectedOffer(cue, lines);
            EXPECT_EQ(unknown, std::vector<std::string>{}) << "rows no line of the game makes";
            EXPECT_EQ(cue.offer, expected) << language << ", on:\n" << cue.rows.front();
            headings.insert(cue.rows.front());
        }
        // Every scene and many menus of the three levels were told.
        EXPECT_GE(headings.size(), 20u) << language;
    }
}

TEST(PlainTold, TheCellsCueNamesItsWords) {
    const Told told = narrate(scene_keys::startAtLevel(1) + "-");
    ASSERT_FALSE(told.cues.empty());
    EXPECT_EQ(told.cues.front().offer.words,
              (std::vector<std::string>{"dvermi", "okynkem", "dzban", "kavalec", "stul", "zidle",
                                        "papir", "n"}));
}

TEST(PlainTold, EveryGraphicScreenIsToldInAShortDescription) {
    const std::string logo =
        "[obrazek] Barevny sum, ktery se preleva, a v nem jmeno: Tesavorlin "
        "(klavesa)";
    const std::string title =
        "[obrazek] Barevne pruhy pribyvaji po obrazovce a v nich slova: UVADI textovou adventure "
        "ZARN 2 (klavesa)";
    const std::string tunnel = "[obrazek] Modry tunel, kterym padas (klavesa)";
    EXPECT_EQ(narrate(whole_game::startingAt(1)).pictures,
              (std::vector<std::string>{logo, title, tunnel,
                                        "[obrazek] Soustredne barevne kruhy, ktere se vlni "
                                        "(klavesa)",
                                        "[obrazek] Sikme barevne pruhy a slovo: konec (klavesa)"}));
    // The rain and, at the end, the field of hearts, each by what it is, its key pressed early
    // (a quarter of a second in) or late.
    const std::string band = scene_keys::startAtLevel(3) + whole_game::fromLevel(3);
    const std::string toTheRain =
        band.substr(0, band.size() - scene_keys::matrixRain.size() - scene_keys::outro.size());
    for (const std::string wait : {"{wait 250}", "{wait 3000}"}) {
        std::string keys = toTheRain + wait + "{Enter}" + "d";
        for (int i = 0; i < 10; ++i) keys += wait + "{Enter}";
        EXPECT_EQ(narrate(keys).symbols,
                  (std::vector<std::string>{"[dest znaku] (klavesa)", "[pole symbolu] (klavesa)"}))
            << wait;
    }
    // Death: one line, its one word once.
    EXPECT_EQ(narrate(scene_keys::startAtLevel(1) + "z-" + scene_keys::deathScreen).pictures,
              (std::vector<std::string>{logo, title, tunnel,
                                        "[obrazek] Bile tecky se hemzi po cerne obrazovce, na "
                                        "kazdem radku dvakrat slovo: smrt (klavesa)"}));
    EXPECT_EQ(narrate(level3_game::start() + level3_game::rollCall + "PP" + scene_keys::memoryNoise)
                  .pictures.back(),
              "[obrazek] Obrazovka se plni nahodnymi barevnymi skvrnami (klavesa)");
    EXPECT_EQ(narrate(scene_keys::startAtLevel(1), "en").pictures.back(),
              "[picture] A blue tunnel you are falling down (key)");
}
