/*
 * Checks the wording of level 2 against recorded games, in two ways. The first test plays one long
 * tour and one game for each death, then looks for every quoted line in any of them. The second
 * plays a short script for each listed answer, takes the screen at the answer's key wait and
 * counts the rows there. The first catches a changed wording, the second a row added or lost where
 * no quotation would tell.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level2_game.h"

using level2_game::answerRows;
using level2_game::chainTo;
using level2_game::Game;
using testing_support::readsOf;
using testing_support::rowsOf;

namespace {

// The chain with a look at everything on the way: every menu in every state it can show, and
// every answer that does not kill. "x" in a menu leaves it after a look.
const std::string kTour =
    "ep.es.ez.dp.ds.dh.op.ov.ot.os.f.sf.su.so.sk.sj.sr.t.b.va.vj.vu.uh.uz."  // at the start
    "vb.vx"                                                                  // the flail lies
    "R.or.vx"                                                                // the flail carried
    "up.vn.sn.sx"                                                            // the chain asked
    "st.sn.up."                                                              // the chain got
    "vd.vd.uS.uv.uS.vp.vx"                                                   // bucket down
    "vv.uv.mp.mS.uS.uv.mh.t.hs.vx"                                           // mushrooms got
    "sh.sr.v.b.";                                                            // and out

// Every line the level quotes, as it stands in the source of its screens.
const char* const kQuotedLines[] = {
    // The scene screen.
    "NADVORI",
    "Nachazis se na nadvori hradu. \\Brana ven je zavrena a hlidaji ji",
    "dva \\vojaci. Je tu take muz obleceny jako \\sasek, ktery chodi",
    "sem & tam & neco si brumla pod \\fousy. Vedle saska stoji st\\olek",
    "a na nem slehackovy \\dort. Uprostred nadvori stoji ",
    "st\\udna a vedle ni velke drevene v\\edro na vodu.",
    "st\\udna a v ni je ponorene vedro na vodu.",
    "Ve sparach v dlazdeni roste \\trava.",
    "V trave rostou zajimave \\houbicky.",
    "Na zemi lezi \\remdih.",
    "Mas houby.",
    "Mas remdih.",
    "Mas retez od studny.",
    "Mas \\minci.",
    "Mas spunty do usi.",
    // Bucket, cake, table, beard.
    "VEDRO",
    "\\prozkoumat vedro",
    "\\strcit hlavu do vedra",
    "\\zahrat na vedro jako na buben",
    "DORT",
    "\\prozkoumat dort",
    "\\snist dort",
    "\\hodit dort na saska",
    "STOLEK",
    "\\prozkoumat stolek",
    "\\vylezt na stolek",
    "vr\\tet se stolkem",
    "\\stolkovat",
    "\\rozflakat stolek remdihem",
    "FOUSY",
    "Sasek ve skutecnosti zadne fousy nema!",
    // Mushrooms, coin.
    "HOUBY",
    "\\sebrat houby",
    "s\\nist houby",
    "I ty jeden houbari :-). OK, sebrals je.",
    "V psychedelickem zhoubovanem stavu jsi spadl do studny a utopil se. No jo.",
    "MINCE",
    "\\prozkoumat minci",
    "\\hodit si minci (panna nebo orel?)",
    "hodit minci do \\studny",
    "Hodil jsi minci a ta spadla do travy.",
    "\"Studno prani, preju si abych se dostal zpatky domu.\"",
    "ZBLUNK!",
    // Well.
    "STUDNA",
    "\\prozkoumat studnu",
    "\\naklonit se do studny",
    "\\zakricet do studny",
    "\\hodit do studny kaminek",
    "\\spustit vedro do studny",
    "\\vytahnout vedro ze studny",
    "Na rumpalu chybi retez ci provaz, kterym by se dalo vedro do studny spustit.",
    "Nevidis na ni nic zvlastniho.",
    "Vedro se diky tobe ocitlo na sikme plose a pak se dokonce",
    "uplne spustilo - dolu do studne.",
    "S vedrem jsi vytahl i minci, kterou velitel hodil do vody.",
    "Vytahl jsi vedro plne vody.",
    "Vylil sis vodu na hlavu, ale tentokrat ti to zadne napady neprineslo.",
    // Jester.
    "SASEK",
    "moznosti konverzace:",
    "\"Ahoj. \\Jak se jmenujes?\"",
    "\"Nevis nahodou \\kde to jsem?\"",
    "\"\\Reknes mi nejaky vtip?\"",
    "\"Rekl bys mi prosimte jaky je r\\ok?\"",
    "\"\\Nemas nahodou retez od te studny?\"",
    "\"\\Ukazes mi nejakou saskarnu?\"",
    "\"Jak si muzes brucet pod \\fousy kdyz zadne fousy nemas?\"",
    "\"Na, \\tady mas remdih.\"",
    "Na, tady mas chutne delikatesni \\houbicky.",
    "Vojaci se zacali valet smichem po zemi.",
    "\"Nemam ho nahodou, mam ho zcela umyslne. Pomaha mi retezit",
    "me myslenkove procesy na vymysleni vtipu.\"",
    "\"Jee, ten remdih ma krasny masivni retez! Diky.",
    "Tady mas retez od studny, uz ho nepotrebuju.\"",
    // Grass, gate, flail.
    "TRAVA",
    "Hledal jsi v trave minci a pritom jsi narazil na zajimave houbicky.",
    "Copak se chces oTravit?",
    "BRANA",
    "Branou se ti podarilo utect z hradu do sireho sveta.",
    "Aha. Ty si stale myslis ze tato textovka je jednoducha, primocara.",
    "Uvedu te ihned v omyl. K brane se nedostanes protoze ji strazi vojaci :(",
    "REMDIH",
    "Vzal jsi remdih ze zeme. Je tezky ale snad se ti bude hodit.",
    // Soldiers.
    "VOJACI",
    "Vojaci se valeji na zemi smichy. Jsou zcela zneskodneni.",
    "\"\\Ahoj, jaxe mate?\" ",
    "\"\\Jaky je rok?\" (kde to jsem? v minulosti?)",
    "\"\\Pustte me ven!\" ",
    "\"\\Do strehu! Brante se! Hrrr!\" ",
    "\"Porazim vas vasi vlastni \\zbrani.\" (zautocit remdihem)",
    "\"Ja jsem ten \\vezen ktereho hledaji.\"",
    "\"\\Blee! Blbeckovee! Tady jseem!\" (z povzdali)",
    "\"\\Nemate nahodou retez od te studny?\"",
    "\"\\Udelame dohodu. Vy me pustite a ja za to neprozradim ze jste me pustili.\"",
    "\"Nate, tady mate sqele delikatesni \\houbicky\"",
    "\"My strazime branu a ne studnu!\"",
    "\"Studno prani, at dopadnu toho vezne.\"",
    "a hodil do studny malou minci.",
    "\"Bohuzel kralovi unikl vezen a dokud ho nenajde nikdo nesmi z hradu ven\"",
    "Vojak si povzdychl, pozdvihl halapartnu, jeden nedbaly svih a je po tobe.",
    "Jednomu vojakovi se pri tom podarilo spunty vytrousit a ty sis je okamzite vzal.",
    "Vojaci zvedli znudene oci v sloup a nez jsi stacil poradne zvladnout koordinaci",
    "oko-ruka-remdih rozsekali te mecem na maderu.",
    "Vojak po tobe hodil remdih. Tve reflexy vycvicene z hrani akcnich her",
    "nezklamaly a podarilo se ti mu vyhnout.",
};

}  // namespace

// Fails for a line that no game shows, so a new quotation also needs keys in kTour or in deaths()
// that bring its screen up. Only presence is checked: where and how often a line appears makes no
// difference.
TEST(Level2Lines, EveryQuotedLineIsShownExactly) {
    std::vector<Game> games = {level2_game::play(kTour)};
    // A death ends its game, so each one needs a game of its own. The tour kills nobody, so lines
    // such as the drowning after the mushrooms can be found only in these.
    for (const level2_game::Death& d : level2_game::deaths())
        games.push_back(level2_game::play(d.script));
    // Each entry is copied into a string because the trimming changes it. Its backslashes stay in,
    // as shown() gets the line in its source form.
    for (std::string line : kQuotedLines) {
        // A blank after the last character leaves no trace on the screen.
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // One game out of the seven is enough, and any_of stops at the first that shows the line.
        // EXPECT_TRUE lets the loop go on, so one run names every missing line.
        EXPECT_TRUE(std::any_of(games.begin(), games.end(), [&](const Game& g) {
            return g.shown(line);
        })) << line;
    }
}

// Counts the rows that answerRows leaves. An empty row inside an answer would drop the rows above
// it from the count.
TEST(Level2Lines, EveryAnswerHasItsLineCount) {
    // The keys before the last action set the state its answer depends on. The jester's joke takes
    // 2 rows at the start ("sr.") but 3 as step 15 of the chain; asking for the chain takes 2 rows
    // at step 4 but 1 once it has been got (chainTo(5) + "sn.").
    const struct {
        std::string script;  // from the first scene screen to the answer's key wait
        std::size_t lines;
    } answers[] = {
        {"ep.", 1},
        {"es.", 1},
        {"ez.", 1},
        {"dp.", 1},
        {"ds.", 2},
        {"dh.", 3},
        {chainTo(2) + "or.", 2},
        {"op.", 1},
        {"ov.", 1},
        {"ot.", 1},
        {"os.", 2},
        {"f.", 2},
        {chainTo(10) + "mp.", 3},
        {chainTo(10) + "mS.", 2},
        {"uh.", 2},
        {"uz.", 4},
        {"f.sf.", 1},
        {"su.", 1},
        {"so.", 1},
        {"sk.", 1},
        {"sj.", 1},
        {"sr.", 2},
        {chainTo(15), 3},
        {chainTo(4), 2},
        {chainTo(5) + "sn.", 1},
        {chainTo(5), 2},
        {chainTo(14), 3},
        {"vu.", 1},
        {"vp.vv.", 12},
        {"va.", 1},
        {"vj.", 2},
        {chainTo(6), 4},
        {"t.", 1},
        {"b.", 2},
    };
    for (const auto& a : answers) {
        // Every script is played from the level's start, so the order of the table does not
        // matter.
        const Game g = level2_game::play(a.script);
        // The last key of a script answers the wait under the answer, so the screen at its read is
        // the one to count. For "ep." that is index 3 - 1 = 2; index 3, the kind stateAfter uses,
        // would be past the answer.
        EXPECT_EQ(answerRows(g.at(readsOf(a.script) - 1).screen).size(), a.lines) << a.script;
    }
    // The entry story comes before the script, so an empty script is enough to record it.
    const Game g = level2_game::play("");
    // The whole screen is counted here. answerRows would leave out at least the first row, taking
    // it for a heading.
    EXPECT_EQ(rowsOf(level2_game::entry(g)).size(), 3u);
}
