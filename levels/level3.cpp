/*
 * Runs the robber level as a loop of single turns: print a heading, read a key, act on it, test
 * for the end. Until the band has been looked over, a turn offers only the crowd; after that it
 * lists six named robbers, and a key passes the turn to mluv for the one chosen. One stav_tlupy,
 * owned by level3 and handed down by reference, carries the player's progress and items between
 * turns. Death ends the level through mrtvy, victory through a full hotovy.
 */
#include "levels/level3.h"

#include "game/globals.h"
#include "game/text.h"
#include "levels/lupici.h"
#include "levels/watch.h"
#include "pc/crt.h"
#include "scenes/matrix.h"

namespace zarn {

namespace {

constexpr char ESC = 27;

void uvod() {
    pc::ClrScr();
    pis("Utekl jsi z hradu - a jak rychle! Myslel jsi jen na to, abys byl co nejdal.");
    pisr("A tak to ma byt, ne?");
    pis("Jenze v tom svem sobeckem uteku sis nevsiml, ze te ze vsech stran obklicili");
    pisr("hruzni loupeznici. A smeji se.");
}

// Only R moves the level on, by setting rozpozn. Its mark sits on the second letter of
// "prohlednout" because P already belongs to the fight, which kills.
void tlupa(stav_tlupy& s) {
    menuHeading("TLUPA");
    pis("\\domluvit se s tlupou");
    pis("\\obklicit tlupu");
    pis("\\preprat tlupu");
    pis("p\\rohlednout si tlupu");
    switch (menuKey()) {
        case 'D':
            pisr("\"Ja ti dam domluvit! Zmlatime te tak, ze te nepozna ani vlastni mama!\"");
            break;
        case 'O':
            pisr("Obklicit sve obklicovatele v jednom cloveku nejde. Jak deprimujici.");
            break;
        case 'P':
            pisr("Hrdinne jsi padl. Par jsi jich vzal pri svem boji s sebou do Windo..ee Pekla.");
            mrtvy = true;
            break;
        case 'R':
            pis("Jak si je tak prohlizis, z anonymni masy loupezniku se ti zacinaji");
            pis("vyloupavat jednotlive postavy - od ostrilenych mazaku az po zacatecniky,");
            pis("ktere chytili hned pri prvnim lupu na jablkach, jerabinach a jinem ovoci.");
            pis("Rozeznat je od sebe bylo o to snazsi, ze z nikomu neznameho duvodu nosi");
            pisr("pripichnute jmenovky.");
            s.rozpozn = true;
            break;
        default:
            break;
    }
}

// Other keys do nothing, and the level loop shows this view again. The key arrives folded, so the
// small t marked in the text is compared as a capital T.
void pohled_na_tlupu(stav_tlupy& s) {
    pis("Vidis kolem sebe \\tlupu hruznych loupezniku.");
    const char k = readFoldedKey();
    if (k == 'T')
        tlupa(s);
    else if (k == 'Q' || k == ESC)
        opusteni_hry();
}

void inventar(const stav_tlupy& s) {
    if (s.chyba_matrix) pis("mas Chybu v Matrixu(R)");
    if (s.houby) pis("mas houby, na ktere to vsechno je");
    if (s.kniha) pis("mas knihu \"Uvod k Jemnemu uvodu k Pocatecnim studiim o smyslu zivota\"");
    if (s.zkontr_vtip) pis("mas silene vtipny zkontrolovany vtip \"sli dva a prostredni upadl\"");
    if (s.reset_) pis("mas RESET pocitace (bacha!)");
    if (s.cmagie) pis("mas cernou magii");
}

// Each line also tells what beat the robber: mushrooms for Jim, the RESET for Pete, the book for
// Ken.
void vyrazeny(lupic l) {
    switch (l) {
        case lupic::barvohluchy:
            pisrc("Barvohluchy Jim lezi kaput - otraven \"ruznobarevnymi\" muchomurkami");
            break;
        case lupic::kontrolor:
            pisrc("Kontrolor sedi pohrouzen do sebe a kontroluje Chybu v Matrixu(R)");
            break;
        case lupic::filozof:
            pisrc(
                "Filozof nevnima realitu a analyzuje semantiku vtipu \"sli dva a prostredni "
                "upadl\"");
            break;
        case lupic::programator:
            pisrc("Programator je zresetovany. Nothing more to say.");
            break;
        case lupic::mrzout:
            pisrc("Tento lupic si cte v knize o smyslu zivota. Je out. Nebudes ho rusit.");
            break;
        case lupic::sef:
            pisrc("Sef lupicu padl za obet cerne magii.");
            break;
    }
}

void oslov(lupic l, stav_tlupy& s) {
    // The bit is found by ordinal: mrzout, the last of six, tests bit 5. A robber who is out gets
    // one line of text and his menu stays shut, so no talk or deal with him can start from here.
    if (s.hotovy.test(poradi(l)))
        vyrazeny(l);
    else
        mluv(l, s);
}

void prehled(stav_tlupy& s) {
    pis("Vytipoval jsi z cele velke tlupy ty, se kterymi bude nejsnadnejsi rec:");
    pis("Vpredu stoji maly fousaty lupic se jmenovkou Barvohluchy \\Jim.");
    pis("Za nim je hubeny darebak, na jmenovce ma \\Tom \"kontrolor humoru\".");
    pis("Vedle nej na prave strane loupeznik jmenem Filozof \\Zak,");
    pis("na leve bandita Mrzout \\Ken, kousek vedle Programator \\Pete.");
    pis("Za nimi v uctive vzdalenosti stoji postava se jmenovkou Velky \\Sef.");
    pis("");
    inventar(s);
    switch (readFoldedKey()) {
        case 'Q':
        case ESC:
            opusteni_hry();
            break;
        case 'J':
            oslov(lupic::barvohluchy, s);
            break;
        case 'T':
            oslov(lupic::kontrolor, s);
            break;
        case 'Z':
            oslov(lupic::filozof, s);
            break;
        case 'P':
            oslov(lupic::programator, s);
            break;
        case 'K':
            oslov(lupic::mrzout, s);
            break;
        case 'S':
            oslov(lupic::sef, s);
            break;
        default:
            break;
    }
}

void vyhra() {
    pc::ClrScr();
    pis("Vsichni dulezitejsi lupici jsou absolutne \"OUT\", a tak se ostatni rozutekli");
    pis("do lesu a luk. Pokrcil jsi rameny a vydal ses dal po ceste.");
    pisr("A ted ti bude ukazan Matrix, jehoz chybu jsi videl...");
    matrix();
}

}  // namespace

void level3() {
    // The loop tests vyhral, so a win left from an earlier level would end this one after a single
    // turn.
    vyhral = false;
    stav_tlupy s;
    // Declared after s, so it is destroyed first and never outlives the state it watches.
    const WatchScope<stav_tlupy> watch(s);
    uvod();
    do {
        menuHeading("LOUPEZNICI");
        if (!s.rozpozn)
            pohled_na_tlupu(s);
        else
            prehled(s);
        // All six bits are needed: with only sef left, bit 0 is clear and the loop goes on.
        if (s.hotovy.all()) vyhral = true;
    } while (!(mrtvy || vyhral));
    // Death ends the loop too, so the victory scene needs its own test.
    if (vyhral) vyhra();
}

}  // namespace zarn
