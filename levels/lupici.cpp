/*
 * Plays one exchange with one robber: mluv picks his function, which prints the questions, reads a
 * single key through klic and answers it. Nothing here loops, so talking on takes another call of
 * mluv. The answers steer the level through the shared stav_tlupy: some hand over an item, some
 * open a further question, and some set mrtvy. The order of talks matters, since the boss must
 * announce the search before klic offers the deal, sacuj, in the robbers' menus.
 */
#include "levels/lupici.h"

#include <string>
#include <string_view>

#include "game/globals.h"
#include "game/text.h"
#include "levels/sacuj.h"
#include "pc/crt.h"
#include "scenes/matrix.h"

namespace zarn {

namespace {

// The backslash marks the letter that picks the line, so a menu using these two texts must keep J
// and P free for them. A menu that needs P for something else words its own question about the
// name tags.
constexpr std::string_view SMYSL = "\\Jaky je podle tebe smysl zivota?";
constexpr std::string_view JMENOVKY = "\\Proc mate vsichni ty jmenovky?";

// A menu line is what the player says, so it stands between quotation marks.
void otazka(std::string_view radek) {
    pis(vUvozovkach(radek));
}

// Ends a robber menu and reads its key. While the band searches, M starts the deal at once and
// then answers nothing more.
char klic(lupic l, stav_tlupy& s) {
    // Comes out below the robber's own questions, because the menus call klic only after printing
    // them.
    if (s.sacovani) otazka("\\Muzes si me prosacovat jesli nemam neco cenneho.");
    const char k = menuKey();
    // M is reserved for the deal, so no robber may use it for a question of his own. Before the
    // search is announced, M goes back to the caller and ends in its default branch.
    if (k != 'M' || !s.sacovani) return k;
    // The deal learns whose menu is open only from l, so each caller must pass its own robber.
    sacuj(l, s);
    // 0 matches no case, so the caller's switch falls to default and the deal takes up the whole
    // turn.
    return 0;
}

// A line that stands out of the conversation in white, as it is, markup and all.
void bile(std::string_view radek) {
    // The colour goes back to 7 afterwards, not to whatever it was before, so call this only amid
    // text printed in colour 7.
    pc::TextColor(15);
    vypisLn(radek);
    pc::TextColor(7);
}

// Jim's answers give no item. Z makes him tell of his magic, which opens the question under D, and
// both D and J kill. The black magic that strikes the player under D does not set cmagie.
void barvohluchy(stav_tlupy& s) {
    menuHeading("BARVOHLUCHY JIM");
    otazka("\\Ahoj, proc ti rikaji Barvohluchy Jim?");
    otazka(SMYSL);
    otazka("\\Proc mate vsichni ty bile jmenovky?");
    otazka("Ach jo, jsem \\obklicen tlupou banditu. Vidim to celkem cerne.");
    otazka("Jsi barvohluchy od \\narozeni?");
    otazka("\\Zajimas se jeste o neco krome loupeni?");
    // Appears from the talk after Z onwards, since Z sets the flag when this menu is already
    // printed. No answer clears it, so the line then stays.
    if (s.rekl_o_m) otazka("\\Das mi svoji bilou magii?");
    switch (klic(lupic::barvohluchy, s)) {
        case 'A':
            pis("\"Ja nejen ze jsem barvoslepy, ale barvy ani neslysim:");
            pisr("kdyz mi nekdo rekne 'modra' slysim treba 'zluta'...\"");
            break;
        case 'J':
            pis("\"Smysl zivota podle me pozname az po smrti.");
            pisr("Jestli o to stojis - kdo chce kam, pomozme mu tam...\"");
            // Setting mrtvy does not stop anything at once: the function returns as usual and the
            // level loop ends at its next test. Text that belongs to a death must therefore be
            // printed before returning.
            mrtvy = true;
            break;
        case 'P':
            pisr("\"Jake cervene jmenovky? Vzdyt jsou modre jako trava!\"");
            break;
        case 'O':
            pisr("\"Cerne? A nevidis to spis zelene s ruzovymi puntiky? Ty jsi ale surrealista!\"");
            break;
        case 'N':
            pis("\"Kdysi jsem byl navic i tvarohluchy. Na vojne velitel zavelel");
            pis("'Utvorit ctverec!' a ja slysel 'Utvorit kruh!'. Tak me vyhodili");
            pis("a dal jsem se k loupeznikum. Tady mi tvarohluchost vylecili ranou kyjem,");
            pisr("ale barvohluchost mi zustala.\"");
            break;
        case 'Z':
            pisr("\"Zajimam se o bilou magii. Mam ji namemorovanou ve sve hlave.\"");
            s.rekl_o_m = true;
            break;
        case 'D':
            // Guarded by the same flag that shows the question, so a D pressed before Jim has told
            // of his magic is ignored instead of killing.
            if (!s.rekl_o_m) break;
            pisr("\"Dam ti jedno kouzlo, jen natahni ruku!\"");
            pis("Natahl jsi ruku a z Jimovych oci vyletel cerny blesk, ktery te usmazil.");
            pisr("Magie, kterou mel za BILOU, byla ve skutecnosti CERNA.");
            mrtvy = true;
            break;
        // An unlisted key ends the talk without an answer, and so does the 0 that klic returns
        // after a deal.
        default:
            break;
    }
}

// V gives the approved joke and H kills; the other questions only bring an answer and leave the
// state alone.
void kontrolor(stav_tlupy& s) {
    menuHeading("TOM \"KONTROLOR HUMORU\"");
    otazka("\\Ahoj, proc ti rikaji Kontrolor humoru?");
    otazka(JMENOVKY);
    otazka("Jaky \\humor presne kontrolujes?");
    otazka("Je pravda, ze Kontrolori Humoru \\nemaji smysl pro humor?");
    otazka(SMYSL);
    otazka("Vis \\co je to 'vytaha' ?");
    otazka("Reknes mi nejaky \\vtip?");
    switch (klic(lupic::kontrolor, s)) {
        case 'A':
            pis("\"Vystudoval jsem Vysokou skolu kontroly humoru a dohlizim, aby veskery");
            pis("humor splnoval platne normy ISO. Ty presne stanovi, kdy se smi smat.");
            pis("Bez razitka se tu nikdo smat nebude!\"");
            pis("(Vice se o kontrolorech humoru dozvis v odborne literature, napriklad");
            pisr("v publikaci 'Humor a jeho kontrola v praxi', svazek 1 az 12.)");
            break;
        case 'P':
            pis("\"Jmenovky jsou tu proto, aby se kazdy dal lepe zkontrolovat.");
            pisr("Ja ji nosim taky, abych splynul s davem.\"");
            break;
        case 'H':
            pis("\"Kontroluji vsechno, co mi prijde pod nohu...\"");
            pisr("\"...tedy pod ruku.\"");
            pisr("\"Cos? Ty se tomu vtipu nesmejes?!\"");
            pisr("Bojacne ses zasmal: \"He... he... he...\"");
            pis("\"Ted se ale smat nesmis! Branis mi ve vykonu uredni povinnosti.");
            pis("Odsuzuji te k smrti uchichtanim!\"");
            pisr("Kontrolor humoru ti rekl tak chaby vtip, ze jsi na nej umrel.");
            mrtvy = true;
            break;
        case 'N':
            pisr("\"A musi mit snad kardiochirurg srdce?\"");
            break;
        case 'J':
            pisr("\"Smyslem meho zivota je rozhodovat, kdo se smi smat a kdy.\"");
            break;
        case 'C':
            pisr("\"Vis, co je to 'vytaha'?\"");
            pisr("\"Ne, nevim.\"");
            pisr("\"Spisovne se prece rika 'vejtaha'!\"");
            pisr("\"Cha. Cha. Cha.\" (kontrolor se kratce a uredne zasmal)");
            break;
        case 'V':
            pis("\"Jediny vtip, ktery prosel mymi zprisnenymi kontrolami, je tento:");
            pisr("Tra-ta-ta-daaa! (fanfary)");
            pis("");
            // Printed in white in the middle of Tom's speech, whose quotation mark opens before
            // this line and closes after it.
            bile("Sli dva a prostredni upadl");
            pis("");
            pisr("Tak si ho uzij a smej se.\"");
            // Set at every telling. A repeat changes nothing, because an item is a flag and not a
            // count.
            s.zkontr_vtip = true;
            break;
        default:
            break;
    }
}

// J brings the book and K kills; the rest is talk.
void filozof(stav_tlupy& s) {
    menuHeading("FILOZOF ZAK");
    otazka("\\Ahoj, proc ti rikaji filozof?");
    otazka(SMYSL);
    otazka(JMENOVKY);
    // Picked with R, the second letter, because JMENOVKY just above already holds P.
    otazka("P\\roc si myslime, ze to, co si myslime si skutecne myslime my?");
    otazka("\\Kretan rekl: 'vsichni kretane jsou lhari' Ha?!");
    switch (klic(lupic::filozof, s)) {
        case 'A':
            pis("\"Tva otazka obsahuje hned nekolik nesrovnalosti. Predne nevyjadreny");
            pis("podmet 'oni': jakou mnozinu individui ma oznacovat? Vsechny lidi, jen");
            pis("loupezniky, nebo snad jen ty, kdo me kdy oslovili? Dale modalni kontext:");
            pis("ptas se, proc mi rikaji, nebo proc by mi rikat meli? A kontext casovy -");
            pis("rikaji mi tak dnes, rikali mi tak vcera, budou mi tak rikat i zitra?");
            pis("Nejprve bychom tedy meli definovat samotny pojem 'rikat', pricemz...\"");
            pis("");
            pis("Filozof mluvil jeste dve hodiny. Pak se zarazil, zamyslel se");
            pisr("a zmlkl, aniz by ti na cokoli odpovedel.");
            break;
        case 'J':
            pis("\"Napsal jsem desetisvazkove dilo o smyslu zivota nahlizenem");
            pis("z hlediska smyslu zivota. Protoze se ale dost tezko studuje,");
            pisr("sepsal jsem k nemu ctyrsvazkovy uvod - Pocatecni studie o smyslu zivota.");
            pis("Nekterym se ale i ty zdaly tezke, a tak jsem k nim pripsal");
            pis("dvousvazkovy Jemny uvod k Pocatecnim studiim o smyslu zivota.");
            pisr("Ten by mel zvladnout skoro kazdy.");
            pis("Jenze ani to neni pro kazdeho: vetsina lidi se stejne nedostane");
            pisr("dal nez k predmluve prvniho svazku.");
            // The gift is announced only while the player has no book; asked again, Zak gives just
            // the lecture. The test has to come before the flag is set below, or the gift would
            // never be mentioned.
            if (!s.kniha) {
                pisr("Pro tebe tu ale mam jednosvazkovy Uvod k Jemnemu uvodu - a zadarmo!\"");
                pisr("Dostal jsi tezkou knihu");
            }
            s.kniha = true;
            break;
        case 'P':
            pisr("\"Proc bychom vsichni meli mit jmenovky? Mozna TY zadnou nemas, ha?!\"");
            break;
        case 'R':
            pis("\"Pokud to myslime my, mame pravdu. Pokud to za nas mysli nekdo jiny,");
            pis("nemuzeme ho nijak ovlivnit, ani se dozvedet, proc to dela.");
            pis("V kazdem pripade je ale nutne nejprve lepe definovat");
            pisr("slovo 'myslet'.\"");
            break;
        case 'K':
            pis("Filozof zacal tvuj vyrok filozoficky rozebirat.");
            pis("Obracel ho ze vsech stran, az se v nem nakonec zacyklil.");
            pis("To ho tak rozcililo, ze te probodl halapartnou.");
            pisr("(Nebyl totiz jenom filozof, ale taky loupeznik.)");
            mrtvy = true;
            break;
        default:
            break;
    }
}

void programator(stav_tlupy& s) {
    menuHeading("PROGRAMATOR PETE");
    otazka("\\Ahoj, proc ti rikaji programator?");
    otazka("\\Neni programator v tomto stredovekem svete anachronismus?");
    otazka("V \\cem je napsana tato hra?");
    otazka("Proc je tato hra \\DOSova a ne Windowsova?");
    otazka("Na\\programujes mi nejakou animaci?");
    otazka("Naprogramujes mi nejakou 3D \\strilecku?");
    otazka(SMYSL);
    // P belongs to the animation in this menu, so JMENOVKY cannot be used and the question is
    // picked with R.
    otazka("P\\roc mate vsichni ty jmenovky?");
    switch (klic(lupic::programator, s)) {
        case 'A':
            pis("10 PRINT \"nevim :-)\"");
            pisr("20 GOTO 10");
            break;
        case 'N':
            pisr("sh: anachronismus: No such file or directory");
            break;
        case 'C':
            pisr("writeln('Psano v Pascalu, vypiplano v modrem editoru pamatujicim dinosaury.');");
            break;
        case 'D':
            pis("(* Proc je tato hra DOSova:");
            pis("   1. Autor tenhle system nema rad a nehodla ho podporovat.");
            pis("   2. Graficky system by chtel obrazky, a ty by nekdo musel");
            pis("      namalovat.");
            pis("   3. Daji se pouzit vsechny propracovane, rucne delane animace.");
            pis("   4. Nespadne to a nepotrebuje to vykonny pocitac.");
            pis("   5. Autor mezitim zmenil vyvojove nastroje, a to se");
            pis("      neprezije jen tak.");
            pis("   6. Prvni dil hry byl taky DOSovy a nikdo si nestezoval.");
            pis("   7. Ja jsem jen postava ve hre, takze nic z toho bych");
            pis("      vlastne vedet nemel.");
            pis("   8. A vubec.");
            pisr("*)");
            break;
        case 'P':
            // progProg is not handed s, so this answer gives no item.
            progProg();
            break;
        case 'S':
            // S has two outcomes, chosen by whether the player holds the error. Pressed in two
            // talks running, it first sets chyba_matrix and gives the item, then finds the flag
            // set and kills.
            if (!s.chyba_matrix) {
                pis("Pete neco chvili zkousel, ale pak se mu program zasekl.");
                pis("Kolem dvakrat za sebou prosla cerna kocka - chyba v Matrixu.");
                pisr("Chybu jsi zachytil (vyjimkou) a schoval do kapsy.");
                s.chyba_matrix = true;
                // Leaves the whole switch, not just the if. Without it the first try would run on
                // into the deadly second one.
                break;
            }
            pis("\"Minule to nevyslo, tak zkusim nejake nove algoritmy...");
            pis("Tak, spoustim... a ted jeste tohle...");
            pis("Sakra, zase to pada!\"");
            bile("[X] Tento program provedl platnou operaci a bude presto ukoncen. [ OK ]");
            pisr("Citis, jak te chyba vtahuje do svych siti...");
            mrtvy = true;
            break;
        case 'J':
            pis("while not dead do");
            pisr("    live;");
            break;
        case 'R':
            pisr("writeln('Kazda promenna potrebuje nejaky identifikator.');");
            break;
        default:
            break;
    }
}

// Getting the mushrooms takes two talks. J sets rekl_na_h, the next menu shows the houby question,
// and H then clears rekl_na_h and sets houby. Another J leaves rekl_na_h false while the player
// still holds them.
void mrzout(stav_tlupy& s) {
    menuHeading("MRZOUT KEN");
    otazka("\\Ahoj, proc ti rikaji Mrzout?");
    otazka("\\Nechces antidepresivum? Mam tu seropram, lithium...");
    otazka(SMYSL);
    otazka("Jsi takovej mrzutej a to jsi jeste nevidel Micro$oft \\Windows.");
    otazka(JMENOVKY);
    if (s.rekl_na_h) otazka("Rekl jsi ze je to na houby - dal bys mi ty \\houby na ktery to je?");
    otazka("Ja te \\rozveselim, reknu ti vtip:");
    otazka("Ach jo, \\to je ale zivot.");
    switch (klic(lupic::mrzout, s)) {
        case 'A':
            pisr("\"Ach jo, ja nevim... vzdycky...\"");
            break;
        case 'N':
            pis("\"Ne, diky. Po tom svinstvu jsem vzdycky ospaly");
            pisr("a pak nemuzu poradne loupit.\"");
            break;
        case 'J':
            pisr("\"Zadnej nejni. Vsecko je na houby.\"");
            // Keeps Ken from offering mushrooms the player already has. It looks at houby itself,
            // so the offer can open again if that flag has been cleared in the meantime.
            if (!s.houby) s.rekl_na_h = true;
            break;
        case 'W':
            pisr("\"To si umim predstavit. Takove male mekke rozbite okynko. Jak deprimujici.\"");
            break;
        case 'P':
            pisr("\"Jmenovky, nejmenovky, stejne je to vsechno k nicemu.\"");
            break;
        case 'H':
            if (!s.rekl_na_h) break;
            pisr("\"Ale jo, tady je mas, ach jo...\"");
            // Takes the question off the menu again, so one remark from Ken is good for one
            // helping only.
            s.rekl_na_h = false;
            s.houby = true;
            break;
        case 'R':
            pis("\"Vtip? Muj kolega kontrolor humoru na me zkousel tolik chabych vtipu,");
            pis("ze mam alergii uz na samotne slovo 'vtip'. Jen ho slysim, a hned");
            pis("je mi zle. Nastval jsi me a jeste vic rozesmutnil.");
            pis("Jdi k certu!\"");
            pisr("Loupeznik Mrzout te rozrezal malym kapesnim nozikem.");
            mrtvy = true;
            break;
        case 'T':
            pisr("\"Jo, to mi povidej. Ach jo.\"");
            break;
        default:
            break;
    }
}

// The boss opens the deal for the whole band: P sets sacovani, which klic reads in every robber's
// menu. V gives the RESET, and A kills.
void sef(stav_tlupy& s) {
    menuHeading("VELKY SEF");
    otazka("\\Ahoj, proc ti rikaji Velky Sef?");
    // Can be picked with J because this menu leaves out SMYSL; P is needed for the question that
    // starts the search.
    otazka("Proc mate vsichni ty \\jmenovky?");
    otazka("Jak to, ze te \\vsichni tak poslouchaji?");
    otazka("\\Kolik lidi jsi schopen osefovat, Velky Sefe?");
    otazka("Jak velka je tvoje \\banda?");
    otazka("\\Proc se o me zajimate - nemam u sebe zadne cennosti!");
    otazka("Proc se \\nesoustredite na nejakeho jineho nahodneho vandrovnika?");
    otazka("\\To je ale debilni pocitacova hra, co?");
    switch (klic(lupic::sef, s)) {
        case 'A':
            pis("\"Co je to za drzou otazku?! Copak nevidis, ze jsem nejlepsi loupeznik");
            pis("ze vsech a ze tohle vsechno tady sefuju ja?");
            pis("Za takovou drzost si zaslouzis jen jedine -");
            pis("smrt!\"");
            pisr("Sef loupezniku te rozsekal bojovou sekerou.");
            mrtvy = true;
            break;
        case 'J':
            pis("\"Vymyslelo je oddeleni pece o zakazniky,");
            pisr("aby nase sluzby mely lidsky rozmer.\"");
            break;
        case 'V':
            pis("\"Umim privolat RESET pocitace, na kterem tahle hra bezi.");
            pis("Vsichni se toho RESETu boji jako cert krize,");
            pis("a tak muzu celou bandu sefovat.\"");
            pisr("(sef ti ukazal reset a tobe se podarilo si ho okopirovat)");
            s.reset_ = true;
            break;
        case 'K':
            pisr("\"Osefoval jsem, kolik jsem mohl. Presne tolik, jak velka je moje banda.\"");
            break;
        case 'B':
            pisr("\"Presne tak velka, kolik lidi jsem schopen osefovat.\"");
            break;
        case 'P':
            pis("\"To se teprve uvidi - prosacujem te a kdyz zjistime,");
            pisr("ze opravdu nic nemas, potupne te zabijeme!\"");
            // klic has already run for this talk, so the search line first shows in the next one,
            // whichever robber that is with. No answer clears the flag.
            s.sacovani = true;
            break;
        case 'N':
            pisr("\"Protoze jinak by treti level teto hry vubec neexistoval.\"");
            break;
        case 'T':
            pisr("\"To ano. A jeji hraci na tom asi nebudou o moc lip.\"");
            break;
        default:
            break;
    }
}

}  // namespace

// Does not look at hotovy, so the caller must first sort out the robbers who are already out.
// There is no default branch: a robber added to lupic without a case here would print nothing and
// read no key.
void mluv(lupic l, stav_tlupy& s) {
    switch (l) {
        case lupic::sef:
            sef(s);
            break;
        case lupic::barvohluchy:
            barvohluchy(s);
            break;
        case lupic::kontrolor:
            kontrolor(s);
            break;
        case lupic::programator:
            programator(s);
            break;
        case lupic::filozof:
            filozof(s);
            break;
        case lupic::mrzout:
            mrzout(s);
            break;
    }
}

}  // namespace zarn
