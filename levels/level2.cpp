/*
 * Plays the castle yard as a loop that draws the yard, reads one key and calls the handler of that
 * object, until mrtvy or vyhral is set. The handlers share one Level2State, whose flags form a
 * long chain: taunting the soldiers yields the remdih, the jester swaps it for the chain, the
 * chain lowers the bucket, the bucket brings up the coin, and the coin in the grass leads to the
 * mushrooms. With those eaten by the jester and plugs in the player's ears, a joke lays out the
 * soldiers and the gate is free.
 */
#include "levels/level2.h"

#include <initializer_list>
#include <string_view>

#include "game/globals.h"
#include "game/text.h"
#include "levels/watch.h"
#include "pc/crt.h"
#include "scenes/mezilev.h"

namespace zarn {

namespace {

constexpr char kEsc = 27;

using Lines = std::initializer_list<std::string_view>;

// An answer: its lines, and the one key wait after the last of them.
void answer(Lines lines) {
    // The list must hold at least one line: the last one is taken by stepping back from end(),
    // which an empty list does not allow. Three lines go out as two pis() calls and one pisr().
    const std::string_view* last = lines.end() - 1;
    for (const std::string_view* line = lines.begin(); line != last; ++line) pis(*line);
    pisr(*last);
}

// A deadly answer: the player reads it, then the level ends.
void death(Lines lines) {
    answer(lines);
    mrtvy = true;
}

// An object that answers at once, without a menu.
void screen(std::string_view name, Lines lines) {
    menuHeading(name);
    answer(lines);
}

// Draws what the flags say and changes none of them. The lit letters are the keys of the switch in
// level2(), so a letter must be lit under the same condition under which it is handled there.
void scena(const Level2State& s) {
    menuHeading("NADVORI");
    pis("Nachazis se na nadvori hradu. \\Brana ven je zavrena a hlidaji ji");
    pis("dva \\vojaci. Je tu take muz obleceny jako \\sasek, ktery chodi");
    pis("sem & tam & neco si brumla pod \\fousy. Vedle saska stoji st\\olek");
    pis("a na nem slehackovy \\dort. Uprostred nadvori stoji ");
    // With the bucket down the well its letter is no longer lit, and level2() then ignores E as
    // well.
    if (!s.vvs)
        pis("st\\udna a vedle ni velke drevene v\\edro na vodu.");
    else
        pis("st\\udna a v ni je ponorene vedro na vodu.");
    pis("Ve sparach v dlazdeni roste \\trava.");
    if (s.houby_nasel) pis("V trave rostou zajimave \\houbicky.");
    if (s.remdih_lezi) pis("Na zemi lezi \\remdih.");
    pis("");
    // What the player carries. Only the coin has a lit letter, as it alone has a menu of its own;
    // the other things come into play through the menus of other objects and people.
    if (s.houby_ma) pis("Mas houby.");
    if (s.remdih_ma) pis("Mas remdih.");
    if (s.retez_ma) pis("Mas retez od studny.");
    if (s.mince) pis("Mas \\minci.");
    if (s.usi) pis("Mas spunty do usi.");
}

void vedro() {
    menuHeading("VEDRO");
    pis("\\prozkoumat vedro");
    pis("\\strcit hlavu do vedra");
    pis("\\zahrat na vedro jako na buben");
    switch (menuKey()) {
        case 'P':
            answer(
                {"Drevene vedro. Nebo je ti snad vedro? To je ta vyhoda psani bez diakritiky :-)"});
            break;
        case 'S':
            answer({"Vypadas jako pstros, ktery pred nebezpecim strka hlavu do pisku."});
            break;
        case 'Z':
            answer({"BUM! BUM! BUMMM! :-)"});
            break;
        default:
            break;
    }
}

void dort() {
    menuHeading("DORT");
    pis("\\prozkoumat dort");
    pis("\\snist dort");
    pis("\\hodit dort na saska");
    switch (menuKey()) {
        case 'P':
            answer({"Typicky slehackovy dort, vyrobeny podle normy ISO 9001/DORT-SLEHACKA."});
            break;
        case 'S':
            answer({"Radsi ne, co kdyz je otraveny? Jsi prece ve hre od zakerneho Tesavorlina,",
                    "a opatrnosti neni nikdy nazbyt."});
            break;
        case 'H':
            answer({"Vzal jsi dort do ruky. Sasek se k tobe otocil a usklibl se:",
                    "\"Sasek a slehackovy dort? Ten for uz pamatuje muj praprapradedecek.",
                    "To te opravdu nenapadne nic lepsiho?\""});
            break;
        default:
            break;
    }
}

// Only looks at the state: holding the remdih adds a choice, but that one answers with words alone
// and uses nothing up.
void stolek(const Level2State& s) {
    menuHeading("STOLEK");
    pis("\\prozkoumat stolek");
    pis("\\vylezt na stolek");
    pis("vr\\tet se stolkem");
    pis("\\stolkovat");
    if (s.remdih_ma) pis("\\rozflakat stolek remdihem");
    switch (menuKey()) {
        case 'R':
            if (s.remdih_ma)
                answer({"Tohle neni zadna akcni hra, ve ktere musis rozflakat vsechno, co vidis.",
                        "Tohle je adventura, tak hraj laskave inteligentne."});
            break;
        case 'P':
            answer({"Maly, trochu viklavy stolek, natreny na bilo."});
            break;
        case 'V':
            answer({"Na nebi jsi objevil vlhke misto, ze ktereho by mohlo kapat. Chachacha."});
            break;
        case 'T':
            answer({"To nejde, je na nem slehackovy dort a ten by spadl na zem."});
            break;
        case 'S':
            answer({"U stolu se stoluje, u stolku se stolkuje.",
                    "Nijak ti to ale nepomuze, je to jen takova implicitni akce."});
            break;
        default:
            break;
    }
}

void fousy(Level2State& s) {
    screen("FOUSY", {"Brumlat si neco pod fousy je jen takove rceni.",
                     "Sasek ve skutecnosti zadne fousy nema!"});
    // Unlocks the question about the whiskers in sasek(); it is not cleared again, so the question
    // stays.
    s.ptalse_fousy = true;
}

void houby(Level2State& s) {
    menuHeading("HOUBY");
    pis("\\sebrat houby");
    pis("s\\nist houby");
    switch (menuKey()) {
        case 'S':
            answer({"I ty jeden houbari :-). OK, sebrals je."});
            // The mushrooms move from the grass to the player: clearing houby_nasel takes H off
            // the yard, and houby_ma opens the choices to hand them to the jester or to the
            // soldiers.
            s.houby_nasel = false;
            s.houby_ma = true;
            break;
        case 'N':
            death({"V psychedelickem zhoubovanem stavu jsi spadl do studny a utopil se. No jo."});
            break;
        default:
            break;
    }
}

void mince(Level2State& s) {
    menuHeading("MINCE");
    pis("\\prozkoumat minci");
    pis("\\hodit si minci (panna nebo orel?)");
    pis("hodit minci do \\studny");
    switch (menuKey()) {
        case 'P':
            answer({"Na jedne strane mince je portret panovnika, na druhe obrys jeho zeme.",
                    "Ta se ale nepodoba zadne stredoveke zemi, o ktere jsi kdy slysel.",
                    "Ze by ji mapar kreslil po zavirace?"});
            break;
        case 'H':
            answer({"Hodil jsi minci a ta spadla do travy."});
            // Throwing it into the grass is the way onward: mince_trava makes the next search in
            // trava() find the mushrooms.
            s.mince = false;
            s.mince_trava = true;
            break;
        case 'S':
            answer({"\"Studno prani, preju si abych se dostal zpatky domu.\"", "ZBLUNK!"});
            // No flag records this throw, yet the coin is not lost for good: hodil is still set,
            // so lowering the bucket and pulling it up brings a coin again.
            s.mince = false;
            break;
        default:
            break;
    }
}

void studna(Level2State& s) {
    menuHeading("STUDNA");
    pis("\\prozkoumat studnu");
    pis("\\naklonit se do studny");
    pis("\\zakricet do studny");
    pis("\\hodit do studny kaminek");
    if (s.retez_ma && !s.vvs) pis("\\spustit vedro do studny");
    if (s.vvs) pis("\\vytahnout vedro ze studny");
    switch (menuKey()) {
        case 'P':
            if (!s.retez_ma)
                answer(
                    {"Na rumpalu chybi retez ci provaz, kterym by se dalo vedro do studny "
                     "spustit."});
            else
                answer({"Nevidis na ni nic zvlastniho."});
            // Set even when the chain is already there. It opens the questions about the chain to
            // the jester and to the soldiers, of which only the jester's leads anywhere.
            s.prozkoumal_studnu = true;
            break;
        case 'H':
            answer({"ZBLUNK!", "A cos cekal? Ze ti kaminek zamava?"});
            break;
        case 'N':
            death({"Zkusil ses naklonit nad studnu, jenze tvoje hlava, ztezkla tolika",
                   "problemy, prevazila zbytek tela. Zahucel jsi po hlave do vody",
                   "a utopil ses. Blub."});
            break;
        case 'Z':
            answer({"Zhluboka ses nadechl a zakricel do studny:", "\"At ziji textovky!\"",
                    "Ze studny se chvili nato ozvalo:", "\"...ziji textovky! ...ziji textovky!\""});
            break;
        case 'S':
            // The chain is not used up: only vvs changes, so the bucket can be lowered again each
            // time it has been pulled up.
            if (s.retez_ma && !s.vvs) {
                answer({"Vedro se diky tobe ocitlo na sikme plose a pak se dokonce",
                        "uplne spustilo - dolu do studne."});
                s.vvs = true;
            }
            break;
        case 'V':
            if (s.vvs) {
                // Whether a coin comes up depends on hodil, which vojaci() sets only while the
                // bucket is down. Pulling it up too early gives water alone, and it has to be
                // lowered again before the commander is called.
                if (s.hodil) {
                    answer({"S vedrem jsi vytahl i minci, kterou velitel hodil do vody."});
                    s.mince = true;
                } else {
                    answer({"Vytahl jsi vedro plne vody.",
                            "Vylil sis vodu na hlavu, ale tentokrat ti to zadne napady "
                            "neprineslo."});
                }
                s.vvs = false;
            }
            break;
        default:
            break;
    }
}

void sasek(Level2State& s) {
    menuHeading("SASEK");
    pis("moznosti konverzace:");
    pis("\"Ahoj. \\Jak se jmenujes?\"");
    pis("\"Nevis nahodou \\kde to jsem?\"");
    pis("\"\\Reknes mi nejaky vtip?\"");
    pis("\"Rekl bys mi prosimte jaky je r\\ok?\"");
    if (s.prozkoumal_studnu) pis("\"\\Nemas nahodou retez od te studny?\"");
    pis("\"\\Ukazes mi nejakou saskarnu?\"");
    if (s.ptalse_fousy) pis("\"Jak si muzes brucet pod \\fousy kdyz zadne fousy nemas?\"");
    if (s.remdih_ma && s.ptalse_retez) pis("\"Na, \\tady mas remdih.\"");
    if (s.houby_ma) pis("Na, tady mas chutne delikatesni \\houbicky.");
    switch (menuKey()) {
        case 'F':
            if (s.ptalse_fousy)
                answer(
                    {"\"Stejne jako ty muzes hrat humornou adventuru a nemit smysl pro humor.\""});
            break;
        case 'U':
            answer({"Sasek vytahl Sbirku zakonu Ceske republiky a vyznamne na ni ukazal."});
            break;
        case 'O':
            answer({"\"Letosni prece,\" odvetil sasek a podival se na tebe jako na blazna."});
            break;
        case 'K':
            answer({"\"Ty musis byt uplne ztraceny, kdyz se ptas takhle,\" divi se sasek."});
            break;
        case 'J':
            answer({"\"Jak se jmenuju? Docela dobre, diky za optani.\""});
            break;
        case 'R':
            // The same question has three outcomes. A sober jester has no joke and nothing
            // changes; one who ate the mushrooms kills a listener without ear plugs; with usi set
            // the jokes hit the soldiers instead. So the plugs must be won from the soldiers
            // before asking.
            if (!s.zhoubovany) {
                answer({"\"Vyschla mi studnice inspirace. A tu na nadvori nemyslim.\"",
                        "(Toto byl trapny pokus o vtip.)"});
            } else if (!s.usi) {
                death({"Sasek zacal chrlit jeden ujety vtip za druhym.",
                       "Asi dve hodiny ses smichy valel po zemi a nemohl popadnout dech.",
                       "Mezitim dorazili zalarnici z vezeni a tebe, bezbranneho smichy,",
                       "v klidu dorazili."});
            } else {
                answer({"Sasek spustil zaplavu ujetych vtipu. Ty ale diky spuntum, ktere sis",
                        "prozretelne strcil do usi, neslysis vubec nic.",
                        "Vojaci se zacali valet smichem po zemi."});
                s.vojaci_kaput = true;
            }
            break;
        case 'N':
            if (s.prozkoumal_studnu) {
                // Asking before the swap sets ptalse_retez, which the swap needs along with the
                // remdih. Afterwards the same question only gets a quip.
                if (!s.retez_ma) {
                    answer({"\"Nemam ho nahodou, mam ho zcela umyslne. Pomaha mi retezit",
                            "me myslenkove procesy na vymysleni vtipu.\""});
                    s.ptalse_retez = true;
                } else {
                    answer({"\"Ty jsi ale vtipalek! Jak bych ho mohl mit, kdyz jsem ti ho dal?\""});
                }
            }
            break;
        case 'T':
            // The swap happens once: it takes the remdih, and since retez_ma stays set the
            // soldiers cannot be taunted into throwing another one.
            if (s.remdih_ma && s.ptalse_retez) {
                answer({"\"Jee, ten remdih ma krasny masivni retez! Diky.",
                        "Tady mas retez od studny, uz ho nepotrebuju.\""});
                s.remdih_ma = false;
                s.retez_ma = true;
            }
            break;
        case 'H':
            if (s.houby_ma) {
                answer({"\"Diky!\" zajasal sasek, vrhl se na houbicky a vsechny je slupl.",
                        "Zakratko se dostal do zhoubovaneho stavu a ted bloudi po nadvori",
                        "se silenym usmevem na tvari."});
                s.houby_ma = false;
                s.zhoubovany = true;
            }
            break;
        default:
            break;
    }
}

void trava(Level2State& s) {
    // The coin is spent by the search: it does not return to the player, and the mushrooms appear
    // instead. Without a coin in the grass the search finds nothing, however often it is made.
    if (s.mince_trava) {
        screen("TRAVA", {"Hledal jsi v trave minci a pritom jsi narazil na zajimave houbicky."});
        s.mince_trava = false;
        s.houby_nasel = true;
    } else {
        screen("TRAVA", {"Copak se chces oTravit?"});
    }
}

void brana(const Level2State& s) {
    // The gate looks at vojaci_kaput alone; how the soldiers came to it does not matter here.
    // vyhral is set before mezilev2() plays, and the loop ends after the return.
    if (s.vojaci_kaput) {
        screen("BRANA", {"Branou se ti podarilo utect z hradu do sireho sveta."});
        vyhral = true;
        mezilev2();
    } else {
        screen("BRANA",
               {"Aha. Ty si stale myslis ze tato textovka je jednoducha, primocara.",
                "Uvedu te ihned v omyl. K brane se nedostanes protoze ji strazi vojaci :("});
    }
}

void remdih(Level2State& s) {
    screen("REMDIH", {"Vzal jsi remdih ze zeme. Je tezky ale snad se ti bude hodit."});
    // The remdih is either on the ground or in the hand, never both; vojaci() relies on these
    // flags to know that it was already thrown.
    s.remdih_lezi = false;
    s.remdih_ma = true;
}

void vojaci(Level2State& s) {
    if (s.vojaci_kaput) {
        screen("VOJACI", {"Vojaci se valeji na zemi smichy. Jsou zcela zneskodneni."});
        return;
    }
    // True until the soldiers have thrown the remdih. The three flags follow it through its
    // places: on the ground, in the hand, and swapped for the chain, so there is never a second
    // one. Worked out once, so that the line in the menu and its case cannot disagree.
    const bool vysmivat = !s.remdih_lezi && !s.remdih_ma && !s.retez_ma;
    menuHeading("VOJACI");
    pis("moznosti konverzace:");
    pis("\"\\Ahoj, jaxe mate?\" ");
    pis("\"\\Jaky je rok?\" (kde to jsem? v minulosti?)");
    pis("\"\\Pustte me ven!\" ");
    pis("\"\\Do strehu! Brante se! Hrrr!\" ");
    if (s.remdih_ma) pis("\"Porazim vas vasi vlastni \\zbrani.\" (zautocit remdihem)");
    if (s.vezen) pis("\"Ja jsem ten \\vezen ktereho hledaji.\"");
    if (vysmivat) pis("\"\\Blee! Blbeckovee! Tady jseem!\" (z povzdali)");
    if (s.prozkoumal_studnu) pis("\"\\Nemate nahodou retez od te studny?\"");
    pis("\"\\Udelame dohodu. Vy me pustite a ja za to neprozradim ze jste me pustili.\"");
    if (s.houby_ma) pis("\"Nate, tady mate sqele delikatesni \\houbicky\"");
    switch (menuKey()) {
        case 'U':
            answer({"\"To je na nas moc kompli... komplikovanizovane,\" rekli vojaci."});
            break;
        case 'N':
            if (s.prozkoumal_studnu) answer({"\"My strazime branu a ne studnu!\""});
            break;
        case 'V':
            // vezen comes from asking to be let out (P), so that question has to be put first. The
            // scene can be played again, as vezen stays set.
            if (s.vezen) {
                answer({"Jeden z vojaku uderil do gongu u brany. BONG! Ty ses okamzite schoval",
                        "do blizkeho krovi a odtamtud pozoroval, jak se nadvori plni vojaky",
                        "vsech hodnosti, od svobodniku az po plukovniky. Jeden z nich, zrejme",
                        "velitel vezenske straze, se obou vojaku od brany zeptal:",
                        "\"Kde je ten vezen?\"",
                        "\"Pred chvilkou tu jeste byl,\" odpovedeli vojaci, \"ale my strazime",
                        "branu, a ne vezne!\"",
                        "Velitel zavrcel neco o materialu, se kterym musi pracovat, pristoupil",
                        "ke studne a zamumlal:", "\"Studno prani, at dopadnu toho vezne.\"",
                        "Pak se chvili prehraboval v mesci", "a hodil do studny malou minci."});
                // The coin counts only if the bucket is already in the well. With the bucket up
                // the whole scene is told but nothing changes, and after lowering it the player
                // has to call the commander again.
                if (s.vvs) s.hodil = true;
            }
            break;
        case 'H':
            if (s.houby_ma)
                death({"Vojaci se s chuti pustili do houbicek a uz to vypada, ze cesta bude volna.",
                       "Jeden z nich se ale zvedl se zhoubovanym pohledem a prohlasil:",
                       "\"Tohle neni realita, to je jen pocitacova hra! Muzu si delat, co chci,",
                       "treba zabit tohle podezrele individuum.\"",
                       "A s temi slovy te jednim seknutim rozpulil."});
            break;
        case 'A':
            answer({"\"Nerika se jaxe mate, ale jak se mate,\" opravil te jeden z vojaku."});
            break;
        case 'J':
            answer({"\"Je patnacty rok vlady naseho krale Drsoslava IV. Ukrutneho.\"",
                    "Moc ti to nepomohlo, co?"});
            break;
        case 'P':
            answer({"\"Bohuzel kralovi unikl vezen a dokud ho nenajde nikdo nesmi z hradu ven\""});
            s.vezen = true;
            break;
        case 'D':
            // Deadly without the chain, harmless with it. The chain therefore has to be won from
            // the jester before the plugs can be had here.
            if (!s.retez_ma) {
                death(
                    {"Vojak si povzdychl, pozdvihl halapartnu, jeden nedbaly svih a je po "
                     "tobe."});
            } else {
                // Written with pis() and a wait of its own instead of answer(), because the line
                // about the dropped plugs is told only the first time, while usi is not yet set.
                pis("Zarval jsi bojovy pokrik a divoce zarincel retezem od studny.");
                pis("Znudeni vojaci si v klidu strcili do usi spunty");
                pis("a vytahli si je, az kdyz jsi s tim randalem prestal.");
                if (!s.usi) {
                    pis("Jednomu vojakovi se pri tom podarilo spunty vytrousit a ty sis je "
                        "okamzite vzal.");
                    s.usi = true;
                }
                waitKey();
            }
            break;
        case 'Z':
            // Holding the remdih gives this choice, and it can only kill: what the remdih is good
            // for is the swap with the jester.
            if (s.remdih_ma)
                death(
                    {"Vojaci zvedli znudene oci v sloup a nez jsi stacil poradne zvladnout "
                     "koordinaci",
                     "oko-ruka-remdih rozsekali te mecem na maderu."});
            break;
        case 'B':
            if (vysmivat) {
                answer({"Vojak po tobe hodil remdih. Tve reflexy vycvicene z hrani akcnich her",
                        "nezklamaly a podarilo se ti mu vyhnout."});
                s.remdih_lezi = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void level2() {
    Level2State s;
    // Declared after s and so destroyed first: the watch ends while the state it was given still
    // exists.
    const WatchScope<Level2State> watch(s);

    pc::ClrScr();
    answer({"Jakmile \"Wokno\" spadlo, proklouzl jsi vzniklou (bezpecnostni) dirou z cely",
            "a ocitl ses na hradnim nadvori. Odtud chces zmizet co nejrychleji, protoze",
            "zalarnici te uz urcite hledaji a do Wokna se ti zpatky nechce."});
    // A level won before leaves vyhral true; uncleared, it would end the loop after its first
    // turn.
    vyhral = false;

    // The test stands at the end, so one turn is played in any case, unlike in level1(), which
    // tests first.
    do {
        scena(s);
        switch (readFoldedKey()) {
            case 'Q':
            case kEsc:
                opusteni_hry();
                break;
            case 'E':
                if (!s.vvs) vedro();
                break;
            case 'D':
                dort();
                break;
            case 'O':
                stolek(s);
                break;
            case 'F':
                fousy(s);
                break;
            case 'H':
                // Guards like this one mirror the conditions in scena(): a key whose object is not
                // on show does nothing, and the yard is drawn again.
                if (s.houby_nasel) houby(s);
                break;
            case 'M':
                if (s.mince) mince(s);
                break;
            case 'U':
                studna(s);
                break;
            case 'S':
                sasek(s);
                break;
            case 'T':
                trava(s);
                break;
            case 'B':
                brana(s);
                break;
            case 'R':
                if (s.remdih_lezi) remdih(s);
                break;
            case 'V':
                vojaci(s);
                break;
            default:
                break;
        }
    } while (!(mrtvy || vyhral));
}

}  // namespace zarn
