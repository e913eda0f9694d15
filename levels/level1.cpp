/*
 * Plays the prison cell as a loop of turns: each turn draws the cell, reads one key and opens what
 * belongs to that letter. The menus work together only through the flags of Level1State, which
 * open further choices. The way out runs from the damp spot seen from the table to the jug set
 * under it, a sleep on the bunk that fills it, the water poured over the head once three facts
 * about the window are known, and the blow with the jug. Winning and dying set the globals vyhral
 * and mrtvy, which end the loop.
 */
#include "levels/level1.h"

#include <string_view>

#include "game/globals.h"
#include "game/text.h"
#include "levels/watch.h"
#include "pc/crt.h"
#include "scenes/mezilev.h"
#include "scenes/uvod.h"

namespace zarn {

namespace {

constexpr char kEsc = 27;
constexpr int kMaxDoorCount = 255;

// The letter after a backslash is the key that turn() answers to, tested there as a capital: the
// marked b of dzban is 'B'. A new object needs a letter that is still free in both places.
void sceneScreen(const Level1State& s) {
    menuHeading("VEZENI");
    pis("Jsi ve vezenske cele. Zamrizovanymi \\dvermi pronika svetlo z chodby.");
    pis("Malym \\okynkem (hadas spravne, ze je taktez zamrizovane) fici dovnitr vitr.");
    pis("U jedne zdi stoji dz\\ban. V cele je jeste \\kavalec,");
    pis("na pohled tvrdy a nevhodny k ulehnuti,maly \\stul a \\zidle.");
    pis("Na stole lezi nejaky \\papir. ");
    // The hole is offered only once the bunk has been searched; turn() tests the same flag, since
    // the key can be pressed without the line being on the screen.
    if (s.mys) pis("Pod kavalcem je \\mysi dira.");
    pis("Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu \\n.");
}

void mouseHoleMenu() {
    menuHeading("MYSI DIRA");
    pis("\\prozkoumat mysi diru");
    pis("\\zastourat do diry prstem");
    switch (menuKey()) {
        case 'P':
            pis("Sklonil ses k dire a lakave zavolal: \"Pi pi pi, mysicko, pojd ke mne!\"");
            pisr("Zadna mys se neukazala. Nejspis tu uz davno umrela hlady.");
            break;
        case 'Z':
            pis("Strkas do diry prst, abys bezpecnostni dirou pronikl do programu Zarn 2.");
            pis("(Vtipy o pocitacich jsou holt k smichu jen programatorum.)");
            pisr("Nic se nestalo, jen mas prst od prachu.");
            break;
        default:
            break;
    }
}

void bunkMenu(Level1State& s) {
    menuHeading("KAVALEC");
    pis("\\prozkoumat kavalec");
    pis("p\\odivat se pod kavalec");
    pis("pr\\evratit kavalec");
    pis("\\lehnout si na kavalec");
    switch (menuKey()) {
        case 'P':
            pisr("Neutulny stredoveky vezensky kavalec, pohostinny asi jako tvuj zalarnik.");
            break;
        case 'E':
            pisr("Nohy kavalce jsou pevne zapusteny do podlahy. Ani se nehne.");
            break;
        case 'O':
            pis("Aha, dalsi slidil, ktery ze vseho nejradsi strka nos pod postele.");
            // The find is told once; later looks under the bunk print only the line above. The
            // wait stands outside the block so that both cases pause for reading.
            if (!s.mys) {
                pis("Prohledal jsi temne hlubiny pod kavalcem, plne prachu a pavucin,");
                pis("a narazil jsi na mysi diru.");
                s.mys = true;
            }
            waitKey();
            break;
        case 'L':
            pis("Lehl sis na kavalec. Pohodli se tomu rict neda, kazde prkno citis zvlast,");
            pis("ale po chvili prevalovani jsi presto usnul.");
            pis("Po kratkem spanku jsi vstal a boli te vsechno, i to, o cem jsi nevedel.");
            // Only sleep fills the jug, and only if it already stands under the damp spot:
            // sleeping first and placing it afterwards leaves it empty until the next sleep. As
            // postav stays set, a jug that was poured out fills again the same way.
            if (s.postav) s.plny = true;
            waitKey();
            break;
        default:
            break;
    }
}

// Pouring the full jug over one's head: refreshing, or with all three window facts, enlightening.
void pourJug(Level1State& s) {
    // All three facts are needed, in whatever order they were found. With two of them the water is
    // spent for nothing, and another sleep must fill the jug before the next try.
    if (s.male && s.mekke && s.nepru) {
        pis("Vylil sis dzban vody na hlavu a najednou ti to doslo: to okno je prece");
        pis("*male*, *mekke* a *nepruhledne*! Male a mekke... takova Wokna uz znas,");
        pis("vyrabi je jedna slavna firma a padaji, sotva se na ne podivas.");
        pis("Takove okno by tedy slo \"cracknout\"...");
        waitKey();
        s.rozbresk = true;
        s.plny = false;
    } else {
        pis("Vylil sis dzban vody na hlavu. Velmi osvezujici :-]");
        s.plny = false;
        waitKey();
    }
}

// A choice that depends on a flag is tested twice, once to print its line and again in its case,
// because nothing here ties the letter from menuKey() to the lines that were printed. Change both
// tests together.
void jugMenu(Level1State& s) {
    menuHeading("DZBAN");
    pis("\\prozkoumat dzban");
    pis("\\sebrat dzban");
    if (s.vlhk && !s.postav) pis("p\\ostavit dzban pod vlhke misto na strope");
    if (s.plny) {
        pis("\\napit se ze dzbanu");
        pis("\\vylit si dzban vody na hlavu");
    }
    if (s.rozbresk) pis("\\uderit dzbanem do Wokynka (tj. cracknout se dzbanem Wokno.) ");
    switch (menuKey()) {
        case 'S':
            pisr("Nemas chut se s nim tahat. Je to kamenina, zadne peri.");
            break;
        case 'U':
            if (s.rozbresk) {
                // The wording must stay the same as its entry in kDecorations
                // (lang/decoration.cpp), by which isDecoration() knows the row; otherwise its lit
                // letters would count as keys.
                pis("Objevil se napis "
                    "\\P\\r\\o\\g\\r\\a\\m\\ \\p\\r\\o\\v\\e\\d\\l\\ \\n\\e\\p\\l\\a\\t\\n\\o\\u\\ "
                    "\\o\\p\\e\\r\\a\\c\\i\\ \\a\\ \\b\\u\\d\\e\\ \\u\\k\\o\\n\\c\\e\\n\\.");
                pisr("Wokno *spadlo* a za nim se ti otevira cesta dal.");
                // The flag only ends the loop in level1() after this turn, so mezilev1() still
                // plays inside it, with the level's state alive.
                vyhral = true;
                mezilev1();
            }
            break;
        case 'N':
            if (s.plny) {
                pis("Z nepitne vody jsi chytil nakazlivou smrtelnou chorobu a zanedlouho");
                pisr("jsi ji podlehl. No jo.");
                mrtvy = true;
            }
            break;
        case 'P':
            if (s.plny)
                pisr(
                    "Mezi tim co jsi spal na kavalci se dzban naplnil nejakou \"nakapanou\" "
                    "vodou.");
            else
                pisr("Masivni kameninovy dzban, polity glazurou bez ozdob.");
            break;
        case 'O':
            // postav is not cleared anywhere in the level, so the jug is placed once and this
            // choice then disappears for good.
            if (s.vlhk && !s.postav) {
                pis("OK, postavil jsi dzban pod zvlhle mistecko(ehm).");
                s.postav = true;
                waitKey();
            }
            break;
        case 'V':
            if (s.plny) pourJug(s);
            break;
        default:
            break;
    }
}

// Three of the choices collect the facts pourJug() asks for: the bars give mekke, the look outside
// nepru and the climb male. They can be taken in any order and repeated freely, since each only
// sets its own flag; the other three just print.
void windowMenu(Level1State& s) {
    menuHeading("OKNO");
    pis("\\prozkoumat okno");
    pis("prozkoumat \\mrize");
    pis("\\umyt okno");
    pis("podivat se \\ven");
    pis("v\\yhodit oknem kaminek");
    pis("p\\rolezt oknem");
    switch (menuKey()) {
        case 'U':
            pis("Neni tu zadne sklo, ktere by slo umyt, jen hole mrize.");
            pisr("A i kdyby bylo, prostredek na okna ti tady nikdo nepujci.");
            break;
        case 'Y':
            pisr("Nejdriv bys nejaky kaminek musel mit. Tady se vali jen prach.");
            break;
        case 'P':
            pis("Okno je zamrizovane. Na mrizich jsou zahadne napisy:");
            pisr("Na jednom miste je napsano \"95\", jinde \"98\", \"2000\", \"ME\", \"XP\"...");
            break;
        case 'M':
            pis("Mrize, i kdyz jsou pevne a nepusti te, jsou jaksi *mekke*.");
            s.mekke = true;
            waitKey();
            break;
        case 'V':
            pis("Zkousis se podivat ven, ale zjistujes, ze okno je jaksi *nepruhledne*.");
            s.nepru = true;
            waitKey();
            break;
        case 'R':
            pis("Chytil ses obema rukama mrizi na okne a snazil ses jimi prolezt.");
            pis("Okynko je vsak prilis *male* na to, aby ses vesel.");
            s.male = true;
            waitKey();
            break;
        default:
            break;
    }
}

// Closing the closed door again: the door keeps count, up to a limit.
void closeDoor(Level1State& s) {
    // The count starts at 1 for the door that is closed already, so the first closing makes 2 and
    // prints "double-zavrene". From 5 on the number itself is printed; at 255 it stops growing and
    // the same line comes each time.
    if (s.dvere < kMaxDoorCount) ++s.dvere;
    pis("Pokusil ses zavrene dvere jeste jednou zavrit.");
    vypis("Nyni jsou ");
    switch (s.dvere) {
        case 2:
            pis("double-zavrene.");
            break;
        case 3:
            pis("triple-zavrene.");
            break;
        case 4:
            pis("quadruple-zavrene.");
            break;
        default:
            pc::Write(static_cast<long>(s.dvere));
            vypisLn("krat zavrene.");
            break;
    }
    waitKey();
}

// Nothing here opens a way out: the door stays locked, and the one change a choice makes is the
// count in closeDoor().
void doorMenu(Level1State& s) {
    menuHeading("DVERE");
    pis("\\prozkoumat dvere");
    pis("\\otevrit dvere");
    pis("\\zavrit dvere");
    pis("\\kricet ven a volat o pomoc");
    switch (menuKey()) {
        case 'P':
            pis("(1) masivni,");
            pis(" (2) zelezne,");
            pis("  (3) vezenske,");
            pis("   (4) odolne proti beranidlu,");
            pis("    (5) dvere.");
            pisr("        OK?");
            break;
        case 'O':
            pis("Cha cha cha! Chi chi chi! Cha cha!");
            pis("To sis vazne myslel, ze je tahle hra tak jednoducha?");
            pis("Otevres dvere, vyjdes ven a hned jsi v dalsim levelu?");
            pis("To by ji pak dohral i tvuj kocour, a to jeste v rukavicich.");
            pis("Dvere jsou pochopitelne *zamcene*.");
            pisr("Projit jimi se ti tedy nepodarilo.");
            break;
        case 'Z':
            closeDoor(s);
            break;
        case 'K':
            pis("Krical jsi z plnych plic a lomcoval mrizemi, az se z nich sypala rez,");
            pisr("ale ti venku se neracili ozvat. Asi maji zrovna svacinu.");
            break;
        default:
            break;
    }
}

void tableMenu(Level1State& s) {
    menuHeading("STUL");
    pis("\\prozkoumat stul");
    pis("prozkoumat s\\uple");
    pis("\\vylezt na stul");
    pis("\\stolovat");
    switch (menuKey()) {
        case 'P':
            pisr("Masivni dubovy stul. Nic zvlastniho na nem neni, krome toho papiru.");
            break;
        case 'U':
            pis("Suple je prazdne.");
            pisr("A soude podle pavucin je prazdne uz hodne dlouho.");
            break;
        case 'V':
            pis("Vylezl jsi na stul a peclive jsi prozkoumal cely strop.");
            pis("V jednom rohu jsi objevil vlhke misto, ze ktereho by mohla");
            pis("obcas kapat voda.");
            // The first step towards the full jug: until the spot is seen, jugMenu() neither
            // offers nor accepts setting the jug down.
            s.vlhk = true;
            waitKey();
            break;
        case 'S':
            pis("Stolovani je prece to, co se se stolem dela tak nejak samo sebou.");
            pis("Provedl jsi tedy implicitni akci \"stolovat\".");
            pisr("Vysledek se nedostavil. Ani predkrm.");
            break;
        default:
            break;
    }
}

// There is no menu, so the letter alone is deadly. mrtvy is set before the wait but ends the level
// only when the turn is over, so the text can still be read.
void chair() {
    menuHeading("ZIDLE");
    pis("Sedl sis na zidli a z dlouhe chvile ses na ni zacal houpat.");
    pis("Pri jednom prudsim zhoupnuti jsi ztratil rovnovahu a temenem hlavy");
    pis("jsi narazil do tvrdeho kavalce. Uder byl smrtelny.");
    mrtvy = true;
    waitKey();
}

void paper() {
    menuHeading("PAPIR");
    pis("Papir je nadepsany \"ABOUT\" a je na nem naskrabany nasledujici text,");
    pis("ktery ti pripada v dane situaci naprosto k nicemu:");
    pis("");
    pis("ZARN 2 - TEXTOVA HRA OD TESAVORLIN SOFTWARE");
    pis("Tesavorlin Software je softwarovy tym o jednom clenovi, ktery dela vsechno");
    pis("od programovani az po vareni kafe. Nejznamejsim vyrobkem tymu je Budik pro");
    pis("dlouhospavce, ktery budi az odpoledne. Najdes ho i s dalsimi kousky na adrese");
    pis("http://www.example.com/tesavorlin/");
    pis("");
    pis("Hlavni programator studuje informatiku, a kdyz zrovna neladi kod, pise");
    pis("povidky a basne. Vychazeji na dvou literarnich serverech:");
    pis("http://povidky.example.org/ a http://basne.example.org/");
    pis("");
    pis("Zarn 2 je pokracovanim textove hry Zarn. Vznikl behem jedne dlouhe zimy");
    pis("po vecerech a je to freeware, takze ho klidne kopiruj kamaradum.");
    pis("Kritiku a nazory posilej na tesavorlin@example.com");
    waitKey();
}

void help() {
    menuHeading("ZAKLADNI NAPOVEDA");
    pis("Hra se sklada z popisu lokaci. Nektera pismena v nich jsou ");
    // This row and the one about leaving the game below are also entries of kDecorations and have
    // to match them word for word: their lit letters are examples, not choices of this screen.
    pis("\\takhle \\bile \\vysvicena. Po stisknuti odpovidajici klavesy");
    pis("ti pak bude nabidnuta moznost s danym predmetem manipulovat.");
    pis("Opusteni hry se realizuje stisknutim klavesy \\q nebo \\e\\s\\c");
    waitKey();
}

// Other letters, and M before the hole is found, do nothing, and level1() draws the cell again.
void turn(Level1State& s) {
    sceneScreen(s);
    switch (readFoldedKey()) {
        case 'Q':
        case kEsc:
            opusteni_hry();
            break;
        case 'M':
            if (s.mys) mouseHoleMenu();
            break;
        case 'K':
            bunkMenu(s);
            break;
        case 'B':
            jugMenu(s);
            break;
        case 'O':
            windowMenu(s);
            break;
        case 'D':
            doorMenu(s);
            break;
        case 'Z':
            chair();
            break;
        case 'S':
            tableMenu(s);
            break;
        case 'P':
            paper();
            break;
        case 'N':
            help();
            break;
        default:
            break;
    }
}

}  // namespace

void level1() {
    uvedeni_do_deje();
    // Cleared before the loop, since a win left over from earlier play would end it before the
    // first turn. mrtvy is not touched: with it already set, no turn is played at all.
    vyhral = false;
    Level1State s;
    const WatchScope<Level1State> watch(s);
    while (!mrtvy && !vyhral) turn(s);
}

}  // namespace zarn
