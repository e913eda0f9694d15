#include "scenes/mezilev.h"

#include <cstdint>

#include "game/globals.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/crt.h"
#include "scenes/intro.h"

namespace zarn {

namespace {

// The password line of the next level, alone on a normal text screen, until a key.
void ukazHeslo(int lev) {
    vypis("heslo: ");
    pc::WriteLn(heslo[lev]);
    waitKey();
}

}  // namespace

void mezilev1() {
    pc::TextBackground(1);
    pc::TextColor(15);
    pc::ClrScr();
    // The window that crashed to let the prisoner out, reported as a windowing system would
    // report it, with W for every v.
    pc::GotoXY(20, 10);
    vypis("Toto okno proWedlo neplatnou pitWu a bude ukonceno.");
    pc::GotoXY(20, 11);
    vypis("Pokud potize pretrWaji, Wyhodte pocitac z okna, Wy lamo (TM)");
    pc::GotoXY(20, 12);
    vypis("Detaily:");
    pc::GotoXY(20, 13);
    vypis("EAX=DEADBEEF EBX=0BADF00D");
    pc::GotoXY(20, 14);
    vypis("ECX=CAFEBABE EDX=0000C0DE");
    cursor(0);
    waitKey();
    Stmivacka(20);
    SetText();
    cursor(1);
    pc::TextBackground(0);
    pc::TextColor(7);
    pc::ClrScr();
    pc::Delay(10);
    ukazHeslo(2);
}

void mezilev2() {
    pc::ClrScr();
    pisr("Ukazka psychedelickych halucinaci zhoubovaneho saska:");
    SetMCGA();
    // 16-bit arithmetic as the picture was first drawn: the sum wraps and is read as signed.
    for (int x = 0; x <= 319; ++x) {
        for (int y = 0; y <= 199; ++y) {
            const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(x * x + y * y));
            const auto q = static_cast<std::int16_t>(s / 2);
            Putpixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                     static_cast<std::uint8_t>(q));
        }
    }
    cykliPal(2);
    SetText();
    pc::TextBackground(0);
    pc::TextColor(7);
    pc::ClrScr();
    ukazHeslo(3);
}

}  // namespace zarn
