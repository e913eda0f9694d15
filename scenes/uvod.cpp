/*
 * Tells the opening story as paragraphs that each wait for a key before the screen is cleared for
 * the next, with a graphic tunnel before the last one. The tunnel is drawn once, pixel by pixel,
 * and its motion comes from cykliPal rotating the palette, which also does the waiting for a key.
 */
#include "scenes/uvod.h"

#include <cmath>
#include <cstdint>

#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/random.h"
#include "scenes/intro.h"
#include "scenes/odstavec.h"

namespace zarn {

void uvedeni_do_deje() {
    pc::ClrScr();
    odstavec({
        "Byl to nudny den, jeden z mnoha. Na Gymnaziu svateho Biflovani prave bezela",
        "hodina literatury, tveho nejmene oblibeneho predmetu.",
        "Premyslel jsi o tom, ze clovek neni zadna databaze. Nikdo by do nej nemel",
        "cpat fakta, letopocty, autory a jejich dila, aby je z nej u zkousky zase",
        "vymackli jako posledni zbytek pasty z tuby, a on do tydne vsechno zapomnel.",
        "V duchu ses uz prochazel po uplne jine skole, kde se na vysvedceni znamkuje",
        "spani s otevrenyma ocima a kde bys mel konecne same jednicky, kdyz se tu",
        "od katedry ozval medovy hlas profesorky:",
        "\"Student ve treti rade nam jiste nevenuje ani trochu pozornosti, ze ano?\"",
    });
    pc::ClrScr();
    odstavec({
        "Myslela tim tebe. Honem jsi na tabuli uprel predstirane zaujaty pohled. Pozde.",
        "\"Nuze, X. Y., kdyz uz jste tak zaujaty, povezte nam, co vite o...\"",
        "Na co se ptala, uz jsi radsi neposlouchal. Stejne bys to nevedel.",
    });
    pc::ClrScr();
    odstavec({
        "Zvedl jsi oci ke stropu a hledal nouzovy vychod. Nebo aspon nouzovy zachod.",
        "\\T\\a\\k\\ \\m\\o\\c bys chtel byt nekde uplne jinde! Kdekoli, jen ne tady.",
    });
    pc::ClrScr();
    odstavec({
        "Pral sis to tak silne, ze te Neco uslyselo.",
        "Najednou ses ocitl v podivnem modrem tunelu a zacal jsi jim padat. Jinam.",
    });
    pc::ClrScr();
    // Ends by setting mode 03h, so the paragraph after it starts on an empty text screen.
    tunel();
    odstavec({"Kolem tebe se zhmotnila jina realita. A nebyla zrovna prizniva."});
}

void tunel() {
    constexpr int SNEZI = 15;
    constexpr int SNEZI2 = 30;
    constexpr std::int32_t KONSTANTA = 1;
    double k = 0;
    double l = 0;
    // The distance from the tunnel's centre (160, 120) with a flake of snow on it.
    const auto vz = [&k, &l](int x, int y) -> std::int32_t {
        // The squares reach at most 25600 here and 14400 below, so both fit 16 bits. Their sum can
        // be 40000, which would not, but it is added in double.
        k = static_cast<std::int16_t>((x - 160) * (x - 160));
        l = static_cast<std::int16_t>((y - 120) * (y - 120));
        const int r = pc::Random(SNEZI2);
        const std::int32_t d = static_cast<std::int32_t>(std::lround(std::sqrt(k + l)));
        // Taking 15 from r, which is 0 to 29, spreads the snow to both sides of the true distance,
        // -15 to +14. In the corner (0, 0), d is 200 and the result lies between 185 and 214.
        return r + d - SNEZI;
    };

    SetMCGA();
    // Four blue ramps; rotating them moves every level one unit of distance outward.
    for (int i = 1; i <= 255; ++i)
        Pal(static_cast<std::uint8_t>(i), 0, 0, static_cast<std::uint8_t>(i));
    for (int a = 0; a <= 319; ++a) {
        for (int b = 0; b <= 199; ++b) {
            const std::int32_t v = vz(a, b) * KONSTANTA;
            // Stays negative near the centre, where the cast wraps it to the top of the palette:
            // -15 becomes 241. Distances never reach 256, so the remainder changes nothing at the
            // far end.
            const std::int32_t barva = v % 256;
            Putpixel(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                     static_cast<std::uint8_t>(barva));
        }
    }
    // Holds the picture until a key, which it consumes, so the text mode below is not set too
    // early.
    cykliPal(3);
    pc::SetVideoMode(0x03);
}

}  // namespace zarn
