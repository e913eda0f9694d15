/*
 * Plays one deal: clears the screen, lists the items the player holds, reads one key and settles
 * the robber's fate or the player's. Each robber accepts a single item and in return sets the flag
 * of another, so the six deals form a ring: cmagie beats sef, who drops reset_ for programator,
 * then chyba_matrix for kontrolor, zkontr_vtip for filozof, kniha for mrzout, houby for
 * barvohluchy, and he drops cmagie again. A win is recorded in s, a loss in mrtvy. Items are not
 * used up here, since no flag in s is cleared.
 */
#include "levels/sacuj.h"

#include <string>

#include "game/globals.h"
#include "game/text.h"
#include "pc/crt.h"

namespace zarn {

namespace {

std::string jmeno(lupic l) {
    return std::string(lup_jm[poradi(l)]);
}

// True when none of the six item flags is set. It must test the same flags as nabidka, or the
// player could face an empty menu.
bool nic_nema(const stav_tlupy& s) {
    return !(s.chyba_matrix || s.kniha || s.houby || s.zkontr_vtip || s.reset_ || s.cmagie);
}

// The backslash marks the letter that chooses the item, and sacuj compares the key with that
// letter in upper case. It stands before magii rather than cernou, because C already belongs to
// chybu.
void nabidka(const stav_tlupy& s) {
    if (s.chyba_matrix) pis("\\chybu v Matrixu(R)");
    if (s.kniha) pis("\\knihu \"Uvod k Jemnemu uvodu k Pocatecnim studiim o smyslu zivota\"");
    if (s.houby) pis("\\houby, na ktere to vsechno je");
    if (s.zkontr_vtip) pis("\\vtip \"sli dva a prostredni upadl\"");
    if (s.reset_) pis("\\reset tohoto pocitace (bacha!)");
    if (s.cmagie) pis("cernou, velmi cernou \\magii");
    pis("");
}

// The robber is out; he drops his item unless the player has it already.
void vyrad(lupic l, stav_tlupy& s, bool& vypadne, std::string_view radek_vypadku) {
    // Set before the early return, so that a robber counts as out even when his item is already
    // held.
    s.hotovy.set(poradi(l));
    if (vypadne) return;
    pisr(radek_vypadku);
    // vypadne refers to a flag inside s, so this hands the item over for later deals.
    vypadne = true;
}

}  // namespace

void sacuj(lupic l, stav_tlupy& s) {
    pc::ClrScr();
    bool vyhral_sacovani = false;
    // Without an item no key could win, so the player dies here before any key is read.
    if (nic_nema(s)) {
        pis("\"Ty jeden bezcenny, hloupy vandrovniku! Nemas u sebe vubec nic, co by nas");
        pis("mohlo zajimat. Tak chcipni!\"");
        pisr(dosad("%s te bez milosti oddelal.", jmeno(l)));
        mrtvy = true;
        return;
    }
    pisz(dosad("Bandita %s: co mu nabidnes?", jmeno(l)));
    nabidka(s);
    const char k = readFoldedKey();
    switch (l) {
        case lupic::sef:
            // Both tests are needed: the menu hides items not held, but their keys can still be
            // pressed.
            if (k == 'M' && s.cmagie) {
                pisr("\"Ja jsem Velky Sef a me nic nerozhazi!\"");
                pisr("\"Pomoooc! Cerna magieeee! Pomoooooooc!\"");
                pisr("(Je po nem.)");
                vyhral_sacovani = true;
                vyrad(l, s, s.reset_, "Z kapsy mu vypadl nastroj na RESETovani pocitace.");
            }
            break;
        case lupic::barvohluchy:
            if (k == 'H' && s.houby) {
                pisr("\"Mnam, to jsou ale chutne houbicky!\"");
                pisr("Nekdo vzadu zasepta: \"Pozor, to jsou zelene muchomurky!\"");
                pisr("\"Coze? MODRE muchomurky? Tak ty snim bez obav!\"");
                pisr("(Barvohluchy se otravil houbami, na ktere to vsechno je.)");
                vyhral_sacovani = true;
                vyrad(l, s, s.cmagie,
                      "Z hlavy mu vyletela jiskra magie - pokladal ji za bilou ale je cerna.");
            }
            break;
        case lupic::kontrolor:
            if (k == 'C' && s.chyba_matrix) {
                pis("\"Cos? Matrix? Chyba? To ma byt nejaky vtip? Chyba se musi napravit");
                pis("a vtip se musi zkontrolovat!\"");
                pisr("(Kontrolor se pustil do reseni chyby v Matrixu a uplne se do ni zabral.)");
                vyhral_sacovani = true;
                vyrad(l, s, s.zkontr_vtip, "Z kapsy mu vypadl Zkontrolovany Vtip");
            }
            break;
        case lupic::programator:
            if (k == 'R' && s.reset_) {
                pis("echo Tohle je zajimavy programek");
                pis("jmp far ptr 0FFFFh:0000h");
                // Written past the markup, so that the line's backslash is shown.
                vypisLn("printf(\"To musim zkusit na sobe!\\n\");");
                pis("WriteLn('AAAAAAAAAAAAAAAAAAAAAAAaaaaaaaaaaaaaaaaaaaaaa!!!');");
                pisr("(Programator se zresetoval.)");
                vyhral_sacovani = true;
                vyrad(l, s, s.chyba_matrix, "Z notebooku mu vypadla chyba v Matrixu(R).");
            }
            break;
        case lupic::filozof:
            if (k == 'V' && s.zkontr_vtip) {
                pisr("\"Hmm, to vypada zajimave.\"");
                pis("\"Jak muzeme mluvit o prostrednim, kdyz sli jenom dva? Dava slovo >>upadl<<");
                pis("v tomto kontextu vubec smysl? A *kteri* dva? Dva *ceho*?");
                pis("To musim poradne promyslet...\"");
                pisr("(Filozof se ponoril do myslenek a je naprosto \"OUT\".)");
                vyhral_sacovani = true;
                vyrad(l, s, s.kniha, "Z kapsy mu vypadla silena kniha o smyslu zivota");
            }
            break;
        case lupic::mrzout:
            if (k == 'K' && s.kniha) {
                pis("\"Ach jo, kniha o smyslu zivota... Myslel jsem, ze je vsechno 'na houby',");
                pis("tak si tu aspon nastuduju, na KTERE houby.\"");
                pisr("(Mrzout je ted knihou uplne zaujaty.)");
                vyhral_sacovani = true;
                vyrad(l, s, s.houby, "Z kapsy mu vypadly houby, na ktery to vsechno je");
            }
            break;
    }
    // Still false after an unknown key, an item not held, or a held item that this robber does not
    // want: H offered to sef kills even when s.houby is set.
    if (!vyhral_sacovani) {
        pis(dosad("%s zarval: \"Co mam jako delat s TIMHLE?!", jmeno(l)));
        pis("To prece neni vubec zadna cennost!\"");
        pisr("A rozsekal te na kousky.");
        mrtvy = true;
    }
}

}  // namespace zarn
