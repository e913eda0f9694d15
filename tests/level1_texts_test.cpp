/*
 * Checks the wording of the cell in two ways. Fixed lines are looked up among all the rows that
 * three whole games put on the screen, while the other answers are reached one by one with short
 * scripts and checked only for their number of lines and a few clue words. A last test looks at
 * the addresses on the paper. A new fixed line can pass only if one of the three games visits the
 * screen that shows it.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level1_game.h"

using level1_game::play;
using testing_support::rowsOf;

namespace {

// Every screen of the cell: one game that visits every object and action and wins, and one
// that drinks from the full jug.
const char* const kTour =
    "n-p-kp-ke-ko-kl-mp-mz-bs-bp-sp-su-ss-sv-bo-kl-bp-bv-"
    "op-ou-oy-om-ov-or-dp-do-dk-dz-dz-dz-dz-kl-bv-bu-";
// Drinking kills, so it cannot be a stop on the tour. The nine keys before it find the damp spot,
// put the jug there and fill it.
const char* const kDrink = "sv-bo-kl-bn-";

// Pools the rows of all the transcripts. Rows repeated by redraws collapse into one, and the set
// keeps neither their order nor their screen, so a lookup tells only that a row was shown
// somewhere.
std::set<std::string> rowsShown(const std::vector<std::string>& transcripts) {
    std::set<std::string> rows;
    for (const std::string& t : transcripts)
        for (const std::string& row : rowsOf(t)) rows.insert(row);
    return rows;
}

// For a string that is empty or all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0,
// so everything is erased. Otherwise the erasing starts just after the last character that is not
// a blank.
std::string withoutTrailingBlanks(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

TEST(Level1Texts, EveryFixedLineIsShownExactly) {
    // As the screen shows them: a highlighted character after a backslash. A trailing blank in
    // the normal colours cannot be told from the cleared screen, so it is not compared.
    const char* const lines[] = {
        "VEZENI",
        "Jsi ve vezenske cele. Zamrizovanymi \\dvermi pronika svetlo z chodby.",
        "Malym \\okynkem (hadas spravne, ze je taktez zamrizovane) fici dovnitr vitr.",
        "U jedne zdi stoji dz\\ban. V cele je jeste \\kavalec,",
        "na pohled tvrdy a nevhodny k ulehnuti,maly \\stul a \\zidle.",
        "Na stole lezi nejaky \\papir. ",
        "Pod kavalcem je \\mysi dira.",
        "Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu \\n.",
        "MYSI DIRA",
        "\\prozkoumat mysi diru",
        "\\zastourat do diry prstem",
        "KAVALEC",
        "\\prozkoumat kavalec",
        "p\\odivat se pod kavalec",
        "pr\\evratit kavalec",
        "\\lehnout si na kavalec",
        "DZBAN",
        "\\prozkoumat dzban",
        "\\sebrat dzban",
        "p\\ostavit dzban pod vlhke misto na strope",
        "\\napit se ze dzbanu",
        "\\vylit si dzban vody na hlavu",
        "\\uderit dzbanem do Wokynka (tj. cracknout se dzbanem Wokno.) ",
        "Objevil se napis \\P\\r\\o\\g\\r\\a\\m\\ \\p\\r\\o\\v\\e\\d\\l\\ "
        "\\n\\e\\p\\l\\a\\t\\n\\o\\u\\ "
        "\\o\\p\\e\\r\\a\\c\\i\\ \\a\\ \\b\\u\\d\\e\\ \\u\\k\\o\\n\\c\\e\\n\\.",
        "Wokno *spadlo* a za nim se ti otevira cesta dal.",
        "Z nepitne vody jsi chytil nakazlivou smrtelnou chorobu a zanedlouho",
        "jsi ji podlehl. No jo.",
        "Mezi tim co jsi spal na kavalci se dzban naplnil nejakou \"nakapanou\" vodou.",
        "Masivni kameninovy dzban, polity glazurou bez ozdob.",
        "OK, postavil jsi dzban pod zvlhle mistecko(ehm).",
        "Vylil sis dzban vody na hlavu. Velmi osvezujici :-]",
        "OKNO",
        "\\prozkoumat okno",
        "prozkoumat \\mrize",
        "\\umyt okno",
        "podivat se \\ven",
        "v\\yhodit oknem kaminek",
        "p\\rolezt oknem",
        "Okno je zamrizovane. Na mrizich jsou zahadne napisy:",
        "Na jednom miste je napsano \"95\", jinde \"98\", \"2000\", \"ME\", \"XP\"...",
        "Mrize, i kdyz jsou pevne a nepusti te, jsou jaksi *mekke*.",
        "Zkousis se podivat ven, ale zjistujes, ze okno je jaksi *nepruhledne*.",
        "Chytil ses obema rukama mrizi na okne a snazil ses jimi prolezt.",
        "Okynko je vsak prilis *male* na to, aby ses vesel.",
        "DVERE",
        "\\prozkoumat dvere",
        "\\otevrit dvere",
        "\\zavrit dvere",
        "\\kricet ven a volat o pomoc",
        "Pokusil ses zavrene dvere jeste jednou zavrit.",
        // "Nyni jsou " followed by each of the counter's words.
        "Nyni jsou double-zavrene.",
        "Nyni jsou triple-zavrene.",
        "Nyni jsou quadruple-zavrene.",
        "Nyni jsou 5krat zavrene.",
        "STUL",
        "\\prozkoumat stul",
        "prozkoumat s\\uple",
        "\\vylezt na stul",
        "\\stolovat",
        "ZIDLE",
        "PAPIR",
        "Papir je nadepsany \"ABOUT\" a je na nem naskrabany nasledujici text,",
        "ktery ti pripada v dane situaci naprosto k nicemu:",
        "ZAKLADNI NAPOVEDA",
        "Hra se sklada z popisu lokaci. Nektera pismena v nich jsou ",
        "\\takhle \\bile \\vysvicena. Po stisknuti odpovidajici klavesy",
        "ti pak bude nabidnuta moznost s danym predmetem manipulovat.",
        "Opusteni hry se realizuje stisknutim klavesy \\q nebo \\e\\s\\c",
    };
    // The order inside the tour matters: it pours the jug once before any window fact is known,
    // for the refreshing answer, and again after all three, for the insight. Its four closings
    // bring out the four counter words in the list. The chair kills as well, so its heading needs
    // the third game.
    const std::set<std::string> shown = rowsShown({
        play(kTour, scene_keys::mezilev1).played.transcript,
        play(kDrink, scene_keys::deathScreen).played.transcript,
        play("z-", scene_keys::deathScreen).played.transcript,
    });
    // Only the expected line is trimmed; the shown rows are compared as rowsOf gives them.
    for (const char* line : lines) EXPECT_TRUE(shown.contains(withoutTrailingBlanks(line))) << line;
}

// The answers told in our own words keep their number of lines and their clue words.
TEST(Level1Texts, AnswersHaveTheirLinesAndClues) {
    // The setup brings the cell to the point where the action exists or answers in the wanted way:
    // the mouse hole needs `ko-` first, and a second `ko` gives one line where the first gave
    // three.
    struct Case {
        const char* setup;
        const char* keys;  // up to the answer
        int lines;
        std::vector<std::string> clues;
        bool menu = true;
    } cases[] = {
        {"ko-", "mp", 2, {}},
        {"ko-", "mz", 3, {"Zarn 2"}},
        {"", "kp", 1, {}},
        {"", "ke", 1, {}},
        {"", "ko", 3, {"na mysi diru."}},
        {"ko-", "ko", 1, {}},
        {"", "kl", 3, {}},
        {"", "bs", 1, {}},
        {"om-ov-or-sv-bo-kl-", "bv", 4, {"*male*, *mekke* a *nepruhledne*"}},
        {"", "ou", 2, {}},
        {"", "oy", 1, {}},
        {"", "dp", 6, {"        OK?"}},
        {"", "do", 6, {"*zamcene*"}},
        {"", "dk", 2, {}},
        {"", "sp", 1, {}},
        {"", "su", 2, {"A soude podle pavucin je prazdne"}},
        {"", "sv", 3, {"vlhke misto", "kapat voda"}},
        {"", "ss", 3, {}},
        {"", "z", 3, {}, false},
        {"",
         "p",
         16,
         {"Budik pro\ndlouhospavce,", "\nhttp://www.example.com/tesavorlin/\n"},
         false},
        {"", "n", 4, {}, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.setup) + c.keys;
        const std::string script = name + "-";  // the last read is the answer's key wait
        const auto g = play(script);
        ASSERT_EQ(g.readsInLevel(), testing_support::readsOf(script)) << name;
        const auto rows = rowsOf(g.lastInLevel().screen);
        // A menu ends in an empty line; a screen without one starts its text under the heading.
        std::size_t first = 1;
        // Moves first to the row after the first empty one; later empty rows count as lines of the
        // answer. For `ko-mp-` the heading, two actions and the empty row take rows 0 to 3, so
        // first is 4 and six rows leave 2 lines. If no row is empty, first ends at size + 1 and
        // the difference becomes -1, which matches no case.
        if (c.menu)
            while (first <= rows.size() && rows[first - 1] != "") ++first;
        EXPECT_EQ(static_cast<int>(rows.size() - first), c.lines) << name << "\n"
                                                                  << g.lastInLevel().screen;
        // A clue is searched in the whole screen with its line breaks, so one that contains a
        // newline also fixes where the row breaks.
        for (const std::string& clue : c.clues)
            EXPECT_NE(g.lastInLevel().screen.find(clue), std::string::npos) << name << ": " << clue;
    }
}

TEST(Level1Texts, PaperPointsOnlyAtReservedExampleDomains) {
    const auto g = play("p-");
    std::istringstream words(g.lastInLevel().screen);
    int addresses = 0;
    // Splitting at white space leaves punctuation attached to a word, so an address is recognized
    // and checked by what it contains, not by comparing the whole word.
    for (std::string w; words >> w;) {
        if (w.find('@') == std::string::npos && w.find("http") == std::string::npos) continue;
        ++addresses;
        EXPECT_TRUE(w.find("example.com") != std::string::npos ||
                    w.find("example.org") != std::string::npos)
            << w;
    }
    // Without a minimum the test would pass on a paper with no addresses at all.
    EXPECT_GE(addresses, 2);
}
