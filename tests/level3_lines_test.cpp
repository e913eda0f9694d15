// Every fixed text of level 3 reaches the screen exactly as written, over a handful of games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level3_game.h"
#include "scene_keys.h"

using level3_game::rollCall;

namespace {

// One game that asks every robber every question that does not kill, then wins on the ring
// entered at Jim, looking at each robber's out line on the way.
std::string tour() {
    // A step is a robber's letter, a question's letter, then an x for each wait, so JAx asks Jim
    // his A line, while Jx opens his menu only to show it. The order carries state: JZ must come
    // before the last Jx or Jim's D line is not listed, KJ before KH or the mushrooms' line is
    // closed, and Pete's S is asked once because a second time kills. SPx has to precede the
    // deals, since M does nothing in a robber's menu straight after the roll call.
    return rollCall +                                                  //
           "JAxJPxJOxJNxJZxJx" +                                       // Jim, then his D line
           "TAxTPxTNxTJxTCxxxxTVxx" +                                  // Tom
           "ZAxZJxxxxxZPxZRx" +                                        // Zak
           "PAxPNxPCxPDxPP" + scene_keys::memoryNoise + "PSxPJxPRx" +  // Pete
           "KAxKNxKJxKWxKPxKHxKTx" +                                   // Ken
           "SJxSVxSKxSBxSNxSTxSPx" +                                   // the boss, the search
           "JMHxxxxxJxSMMxxxSxPMRxPxTMCxTxZMVxxZxKMKx" + level3_game::afterWin();
}

// The joke first, with a look at Ken once he is out.
std::string jokeFirstWithKensOutLine() {
    // Each entry is the key string of one step, so an extra look can be slipped in between two
    // steps. The list needs at least three entries, as the first three are indexed without a
    // check.
    const std::vector<std::string>& o = level3_game::jokeFirstOrder;
    // Ken must be out after the third step, or Kx would open his menu instead of showing his out
    // line. The tour cannot show that line: its last deal is Ken's, and the win follows at once.
    std::string keys = rollCall + level3_game::search + o[0] + o[1] + o[2] + "Kx";
    // Starts at 3 because steps 0 to 2 are already in the string; starting lower would play a deal
    // twice.
    for (std::size_t i = 3; i < o.size(); ++i) keys += o[i];
    return keys + level3_game::afterWin();
}

// The backslash marks the letter that chooses the line and stands in the transcript too: "P\\roc
// si myslime" is chosen with R, the ZRx of the tour. Entries leave out the quotation marks round
// the row, which the test adds.
const std::vector<std::string> kMenuLines = {
    // Jim
    "\\Ahoj, proc ti rikaji Barvohluchy Jim?",
    "\\Jaky je podle tebe smysl zivota?",
    "\\Proc mate vsichni ty bile jmenovky?",
    "Ach jo, jsem \\obklicen tlupou banditu. Vidim to celkem cerne.",
    "Jsi barvohluchy od \\narozeni?",
    "\\Zajimas se jeste o neco krome loupeni?",
    "\\Das mi svoji bilou magii?",
    "\\Muzes si me prosacovat jesli nemam neco cenneho.",
    // Tom
    "\\Ahoj, proc ti rikaji Kontrolor humoru?",
    "\\Proc mate vsichni ty jmenovky?",
    "Jaky \\humor presne kontrolujes?",
    "Je pravda, ze Kontrolori Humoru \\nemaji smysl pro humor?",
    "Vis \\co je to 'vytaha' ?",
    "Reknes mi nejaky \\vtip?",
    // Zak
    "\\Ahoj, proc ti rikaji filozof?",
    "P\\roc si myslime, ze to, co si myslime si skutecne myslime my?",
    "\\Kretan rekl: 'vsichni kretane jsou lhari' Ha?!",
    // Pete
    "\\Ahoj, proc ti rikaji programator?",
    "\\Neni programator v tomto stredovekem svete anachronismus?",
    "V \\cem je napsana tato hra?",
    "Proc je tato hra \\DOSova a ne Windowsova?",
    "Na\\programujes mi nejakou animaci?",
    "Naprogramujes mi nejakou 3D \\strilecku?",
    "P\\roc mate vsichni ty jmenovky?",
    // Ken
    "\\Ahoj, proc ti rikaji Mrzout?",
    "\\Nechces antidepresivum? Mam tu seropram, lithium...",
    "Jsi takovej mrzutej a to jsi jeste nevidel Micro$oft \\Windows.",
    "Rekl jsi ze je to na houby - dal bys mi ty \\houby na ktery to je?",
    "Ja te \\rozveselim, reknu ti vtip:",
    "Ach jo, \\to je ale zivot.",
    // the boss
    "\\Ahoj, proc ti rikaji Velky Sef?",
    "Proc mate vsichni ty \\jmenovky?",
    "Jak to, ze te \\vsichni tak poslouchaji?",
    "\\Kolik lidi jsi schopen osefovat, Velky Sefe?",
    "Jak velka je tvoje \\banda?",
    "\\Proc se o me zajimate - nemam u sebe zadne cennosti!",
    "Proc se \\nesoustredite na nejakeho jineho nahodneho vandrovnika?",
    "\\To je ale debilni pocitacova hra, co?",
};

// Entries here are whole rows as they stand, so a speech over two rows is two entries, the first
// with the opening mark and the second with the closing one. The drops and offers form the ring
// the tour deals along: Jim's magic goes to the boss (SMM), then the reset to Pete (PMR), the
// Error to Tom (TMC), the joke to Zak (ZMV) and the book to Ken (KMK).
const std::vector<std::string> kLines = {
    // the scene
    "LOUPEZNICI",
    "Vidis kolem sebe \\tlupu hruznych loupezniku.",
    "TLUPA",
    "\\domluvit se s tlupou",
    "\\obklicit tlupu",
    "\\preprat tlupu",
    "p\\rohlednout si tlupu",
    "Hrdinne jsi padl. Par jsi jich vzal pri svem boji s sebou do Windo..ee Pekla.",
    "Vytipoval jsi z cele velke tlupy ty, se kterymi bude nejsnadnejsi rec:",
    "Vpredu stoji maly fousaty lupic se jmenovkou Barvohluchy \\Jim.",
    "Za nim je hubeny darebak, na jmenovce ma \\Tom \"kontrolor humoru\".",
    "Vedle nej na prave strane loupeznik jmenem Filozof \\Zak,",
    "na leve bandita Mrzout \\Ken, kousek vedle Programator \\Pete.",
    "Za nimi v uctive vzdalenosti stoji postava se jmenovkou Velky \\Sef.",
    // the out lines
    "Barvohluchy Jim lezi kaput - otraven \"ruznobarevnymi\" muchomurkami",
    "Kontrolor sedi pohrouzen do sebe a kontroluje Chybu v Matrixu(R)",
    "Filozof nevnima realitu a analyzuje semantiku vtipu \"sli dva a prostredni upadl\"",
    "Programator je zresetovany. Nothing more to say.",
    "Tento lupic si cte v knize o smyslu zivota. Je out. Nebudes ho rusit.",
    "Sef lupicu padl za obet cerne magii.",
    // the robber menus' headings and the answers they quote, spoken ones with their marks
    "BARVOHLUCHY JIM",
    "TOM \"KONTROLOR HUMORU\"",
    "FILOZOF ZAK",
    "PROGRAMATOR PETE",
    "MRZOUT KEN",
    "VELKY SEF",
    "\"Ja nejen ze jsem barvoslepy, ale barvy ani neslysim:",
    "kdyz mi nekdo rekne 'modra' slysim treba 'zluta'...\"",
    "\"Smysl zivota podle me pozname az po smrti.",
    "Jestli o to stojis - kdo chce kam, pomozme mu tam...\"",
    "\"Zajimam se o bilou magii. Mam ji namemorovanou ve sve hlave.\"",
    "Sli dva a prostredni upadl",
    "Dostal jsi tezkou knihu",
    "Chybu jsi zachytil (vyjimkou) a schoval do kapsy.",
    "\"Cerne? A nevidis to spis zelene s ruzovymi puntiky? Ty jsi ale surrealista!\"",
    "\"Kontroluji vsechno, co mi prijde pod nohu...\"",
    "\"...tedy pod ruku.\"",
    "writeln('Psano v Pascalu, vypiplano v modrem editoru pamatujicim dinosaury.');",
    "\"Zadnej nejni. Vsecko je na houby.\"",
    "\"Ale jo, tady je mas, ach jo...\"",
    "(sef ti ukazal reset a tobe se podarilo si ho okopirovat)",
    "\"To se teprve uvidi - prosacujem te a kdyz zjistime,",
    "ze opravdu nic nemas, potupne te zabijeme!\"",
    // the deals: headings, offers, drops
    "Bandita Velky Sef: co mu nabidnes?",
    "Bandita Barvohluchy Jim: co mu nabidnes?",
    "Bandita Tom \"Kontrolor Humoru\": co mu nabidnes?",
    "Bandita Programator Pete: co mu nabidnes?",
    "Bandita Filozof Zak: co mu nabidnes?",
    "Bandita Mrzout Ken: co mu nabidnes?",
    "\\chybu v Matrixu(R)",
    "\\knihu \"Uvod k Jemnemu uvodu k Pocatecnim studiim o smyslu zivota\"",
    "\\houby, na ktere to vsechno je",
    "\\vtip \"sli dva a prostredni upadl\"",
    "\\reset tohoto pocitace (bacha!)",
    "cernou, velmi cernou \\magii",
    "Z kapsy mu vypadl Zkontrolovany Vtip",
    "Z kapsy mu vypadly houby, na ktery to vsechno je",
    "Z hlavy mu vyletela jiskra magie - pokladal ji za bilou ale je cerna.",
    "Z kapsy mu vypadla silena kniha o smyslu zivota",
    "Z notebooku mu vypadla chyba v Matrixu(R).",
    "Z kapsy mu vypadl nastroj na RESETovani pocitace.",
};

}  // namespace

// A text passes if at least one of the games shows it, so a line added to a table also needs a
// game that reaches it.
TEST(Level3Lines, EveryFixedLineAppearsExactlyAsWritten) {
    std::vector<std::string> games = {
        tour(),
        level3_game::rollCall + level3_game::search +
            level3_game::joined(level3_game::shortestOrder) + level3_game::afterWin(),
        jokeFirstWithKensOutLine(),
    };
    // A death ends its level, so each one needs a game of its own, closed with the keys that pass
    // the death screen.
    for (const level3_game::Death& d : level3_game::sceneDeaths())
        games.push_back(d.keys + scene_keys::deathScreen);

    // The games' transcripts are joined into one string, so a missing text is reported once and
    // not once for each game.
    std::string transcripts;
    for (const std::string& keys : games) {
        const level3_game::Game g = level3_game::play(keys);
        // If a script and the scene fall out of step, later keys answer the wrong screens and many
        // texts go missing; this failure names the script that drifted.
        EXPECT_TRUE(g.endedOnItsKeys()) << keys;
        transcripts += g.played.transcript;
    }
    // A whole row: each text is all of its line, from the first column to the line's end.
    for (const std::vector<std::string>* lines : {&kLines, &level3_game::inventoryLines})
        for (const std::string& line : *lines)
            EXPECT_NE(transcripts.find("\n" + line + "\n"), std::string::npos) << line;
    // The marks are put back here: \Das mi svoji bilou magii? is looked for as a row that begins
    // and ends with a quotation mark.
    for (const std::string& line : kMenuLines)
        EXPECT_NE(transcripts.find("\n\"" + line + "\"\n"), std::string::npos) << line;
}
