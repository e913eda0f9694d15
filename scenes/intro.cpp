/*
 * Plays two title screens in turn, each held until a key and each setting its own graphics mode
 * and returning to mode 03h. The first is a still picture animated by rotating its palette; the
 * second keeps throwing coloured strips into video memory behind its words. The rotation,
 * cykliPal, works on whatever picture is showing, so other scenes can call it too.
 */
#include "scenes/intro.h"

#include <cmath>
#include <cstdint>

#include "game/globals.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/random.h"
#include "pc/video_memory.h"

namespace zarn {

void intro() {
    tesavorlin_logo();
    uvadi_zarn2();
}

// Drawn before Randomize, so the noise is the same at every start.
void tesavorlin_logo() {
    SetMCGA();
    // Red, green and blue go through the DAC's six bits: the ramps repeat every 64 entries.
    for (int i = 1; i <= 255; ++i)
        Pal(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
            static_cast<std::uint8_t>(5 * i), static_cast<std::uint8_t>(i - 100));
    for (int a = 0; a <= 319; ++a) {
        for (int b = 0; b <= 199; ++b) {
            const double s = std::sqrt(static_cast<double>(a + b));
            const int r = pc::Random(10);
            // The colour follows a + b, which gives diagonal bands blurred by r. It runs from -10
            // to 54, and a negative value wraps in the cast below: -10 becomes 246.
            const long barva = std::lround((s + r - 5.0) * 2.0) % 256;
            Putpixel(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                     static_cast<std::uint8_t>(barva));
        }
    }
    slovoNaStred(14, 12, "Tesavorlin");
    pc::WriteLn(stdout);
    cykliPal(0);
    pc::SetVideoMode(0x03);
}

void uvadi_zarn2() {
    pc::Randomize();
    pc::SetVideoMode(0x13);
    do {
        for (std::uint16_t i = 1; i <= 20; ++i) {
            const std::uint8_t c = static_cast<std::uint8_t>(pc::Random(50) + 1);
            const std::uint8_t b = static_cast<std::uint8_t>(pc::Random(53) + 10);
            // The last start, 65484, with the longest strip of 50 ends at byte 65533, inside the
            // 64 KB window.
            const std::uint16_t pos = pc::Random(65485);
            pc::FillA000(pos, c, b);
        }
        // The strips are never wiped, so the words are drawn again over them on every pass.
        slovoNaStred(16, 11, "UVADI");
        slovoNaStred(10, 12, "textovou adventure");
        slovoNaStred(15, 13, "ZARN  2");
    } while (!pc::KeyPressed());
    pc::ReadKey();
    pc::SetVideoMode(0x03);
}

void cykliPal(int zpomaleni) {
    for (;;) {
        if (zpomaleni == 0)
            WaitRetrace();
        else if (zpomaleni > 0)
            pc::Delay(zpomaleni);
        std::uint8_t tmpr2, tmpg2, tmpb2;
        // Saved first, since the loop's first copy overwrites entry 255.
        GetPal(255, tmpr2, tmpg2, tmpb2);
        // Goes downward so that each entry is read before it is replaced; upward, entry 1 would
        // spread over the whole range.
        for (int tmp1 = 254; tmp1 >= 1; --tmp1) {
            std::uint8_t tmpr1, tmpg1, tmpb1;
            GetPal(static_cast<std::uint8_t>(tmp1), tmpr1, tmpg1, tmpb1);
            Pal(static_cast<std::uint8_t>(tmp1 + 1), tmpr1, tmpg1, tmpb1);
        }
        Pal(1, tmpr2, tmpg2, tmpb2);
        if (pc::KeyPressed()) {
            pc::ReadKey();
            return;
        }
    }
}

}  // namespace zarn
