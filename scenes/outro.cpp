#include "scenes/outro.h"

#include <array>
#include <cstdint>

#include "game/globals.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/random.h"
#include "pc/video_memory.h"
#include "scenes/odstavec.h"

namespace zarn {

namespace {

// A cell of the text screen memory, written past the console's cursor and colours. The screen
// is taken as 4,000 cells: those from 2,000 on lie in the adapter's second text page, which is
// never shown, so writing them changes nothing that can be seen.
struct pismeno {
    static constexpr int kShown = 80 * 25;
    int n;
    void znak(char z) const {
        if (n < kShown) pc::PokeTextChar(n, static_cast<std::uint8_t>(z));
    }
    void atribut(std::uint8_t a) const {
        if (n < kShown) pc::PokeTextAttr(n, a);
    }
};

// vram[n]: cell n, row-major from 0.
pismeno vram(int n) {
    return {n};
}

// A blank, a heart and the female sign.
constexpr std::array<char, 3> zzz = {' ', '\x03', '\x0C'};

// The clerk speaks in light blue; the player answers in grey.
void promluvUrednika(std::initializer_list<std::string_view> radky) {
    pc::TextColor(9);
    for (std::string_view radek : radky) vypisLn(radek);
    waitKey();
    pc::TextColor(7);
}

}  // namespace

void outro() {
    pc::ClrScr();
    pis("Prodiral ses dal hlubokym lesem, tam, kde lisky davaji dobrou noc, kdyz tu");
    pis("nahle se uprostred lesa objevily \\dvere.");
    while (readFoldedKey() != 'D') {
    }
    odstavec({
        "Vesel jsi dvermi do kancelare. Sanony, razitka a na okne uschly kaktus.",
        "Za stolem sedel uradnik v obleku a s kravatou. Odkaslal si a spustil:",
    });
    promluvUrednika({
        "\"Dobry den, jsem spravce reality c. 0815-4711-42/B. Velice se omlouvam.",
        "Kvuli vasemu prani byt nekde jinde jsme vas omylem presunuli do sveta",
        "c. 13-666/F, coz je, mezi nami receno, dost ujety fantasy svet.\"",
    });
    pisr("\"Omylem?! Vzdyt jsem tam mohl umrit!\"");
    promluvUrednika({
        "\"To se nam opravdu nepovedlo a moc se omlouvame. Jako odskodne vas",
        "presuneme do Dimenze Splnenych Prani, kde se vam vsechno, co si budete",
        "prat, splni okamzite. Berte to jako maly bonus od nasi firmy.",
        "A ted prosim podepiste tady, tady a jeste tady.\"",
    });
    pisr("realita se zacala rozpoustet...");
    Stmivacka(40);
    SetText();
    cursor(1);
    pc::TextBackground(0);
    pc::TextColor(7);
    pc::ClrScr();
    odstavec({
        "Ocitl ses v Dimenzi Splnenych Prani. Kolem tebe byla naprosta prazdnota",
        "a ty jsi lapal po dechu.",
    });
    odstavec({
        "Jakmile sis ale pomyslel na vzduch, byl tu. Zhluboka ses nadechl.",
        "Pak sis prial pevnou zem pod nohama. A hned nato neco k jidlu, protoze",
        "padani tunelem dost vyhladi. A kdyz uz to slo tak dobre,",
        "prial sis jeste krasnou a oddanou pritelkyni.",
    });
    odstavec({
        "Vsechno se objevilo presne tak, jak sis pral. A tak zijes ve vecnem mladi",
        "mezi nepopsatelnymi slastmi. Skola ti nechybi ani trochu.",
    });
    pc::ClrScr();
    do {
        const int n = pc::Random(4000);
        vram(n).znak(zzz[pc::Random(3)]);
        vram(n).atribut(static_cast<std::uint8_t>(pc::Random(16)));
    } while (!pc::KeyPressed());
    pc::ReadKey();
    pc::SetVideoMode(0x13);
    // A descending counter: each colour covers 256 pixels, so the bands slant.
    for (std::uint32_t k = 0; k <= 65534; ++k)
        pc::PokeA000(k, static_cast<std::uint8_t>((65535 - k) / 256));
    slovoNaStred(18, 13, "konec");
    waitKey();
    Stmivacka(20);
    SetText();
    pc::ClrScr();
}

}  // namespace zarn
