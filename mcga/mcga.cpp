/*
 * Drives the screen through mode sets, the DAC ports and single bytes of video memory. The fade
 * keeps no palette of its own. It reads each entry back from the DAC, moves it one step and writes
 * it again, so it starts from whatever colours are showing.
 */
#include "mcga/mcga.h"

#include <cstdlib>

#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/ports.h"
#include "pc/video_memory.h"

namespace zarn {

PalType Original;

void SetMCGA() {
    pc::SetVideoMode(0x13);
}

void SetText() {
    pc::SetVideoMode(0x03);
}

// Lets a pulse already running pass first, so a loop that calls this gets at most one pass per
// frame.
void WaitRetrace() {
    while (pc::PortIn(pc::kInputStatus) & pc::kStatusVerticalSync) {
    }
    while (!(pc::PortIn(pc::kInputStatus) & pc::kStatusVerticalSync)) {
    }
}

void Pal(std::uint8_t color, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    pc::PortOut(pc::kDacWriteIndex, color);
    pc::PortOut(pc::kDacData, r);
    pc::PortOut(pc::kDacData, g);
    pc::PortOut(pc::kDacData, b);
}

void GetPal(std::uint8_t Color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    pc::PortOut(pc::kDacReadIndex, Color);
    r = pc::PortIn(pc::kDacData);
    g = pc::PortIn(pc::kDacData);
    b = pc::PortIn(pc::kDacData);
}

void Putpixel(std::uint16_t x, std::uint16_t y, std::uint8_t Col) {
    pc::PokeA000(static_cast<std::uint16_t>(y * 320 + x), Col);
}

void CelaPaletaIn(PalType& p) {
    for (int i = 0; i <= 255; ++i) GetPal(static_cast<std::uint8_t>(i), p[i].r, p[i].g, p[i].b);
}

// A component at 10 needs 10 passes to reach black or 53 to reach white (63), so the one furthest
// from its target sets the length.
void Stmivacka(int zpomaleni) {
    const bool Stmiv = zpomaleni >= 0;
    zpomaleni = std::abs(zpomaleni);
    const std::uint8_t sc = Stmiv ? 0 : 63;
    for (int i = 0; i <= 255; ++i) {
        bool SameNuly = true;
        WaitRetrace();
        for (int j = 0; j <= 255; ++j) {
            std::uint8_t t1, t2, t3;
            GetPal(static_cast<std::uint8_t>(j), t1, t2, t3);
            for (std::uint8_t* t : {&t1, &t2, &t3})
                if (*t != sc) *t = Stmiv ? *t - 1 : *t + 1;
            Pal(static_cast<std::uint8_t>(j), t1, t2, t3);
            if (SameNuly) SameNuly = t1 == sc && t2 == sc && t3 == sc;
        }
        if (SameNuly) return;
        pc::Delay(zpomaleni);
    }
}

void initMcga() {
    SetMCGA();
    // Must come before SetText, which loads the text mode's palette into the DAC.
    CelaPaletaIn(Original);
    SetText();
}

}  // namespace zarn
