#include "scenes/matrix.h"

#include <cstdint>

#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/crt.h"
#include "pc/random.h"
#include "pc/video_memory.h"

namespace zarn {

namespace {

// A cell of the text screen memory, written past the console's cursor and colours.
struct Znak {
    int cell;
    void c(std::uint8_t code) const { pc::PokeTextChar(cell, code); }
    void a(std::uint8_t attribute) const { pc::PokeTextAttr(cell, attribute); }
};

// obr[i, x]: the cell shown at row i, column x (both from 1).
Znak obr(int i, int x) {
    return {(i - 1) * 80 + (x - 1)};
}

}  // namespace

void matrix() {
    // One streak down a random column; only its newest character is bright.
    const auto lajna = [] {
        const auto x = static_cast<std::uint8_t>(pc::Random(80) + 1);
        const auto y = static_cast<std::uint8_t>(pc::Random(25) + 1);
        auto y2 = static_cast<std::uint8_t>(y + pc::Random(10) + 1);
        if (y2 > 25) y2 = 25;
        for (std::uint8_t i = y; i <= y2; ++i) {
            obr(i, x).c(static_cast<std::uint8_t>(pc::Random(256)));
            obr(i, x).a(pc::Random(2) == 0 ? 15 : 14);
            pc::Delay(20);
            obr(i, x).a(7);
        }
    };

    pc::ClrScr();
    cursor(0);
    do lajna();
    while (!pc::KeyPressed());
    pc::ReadKey();
    Stmivacka(20);
    SetText();
    cursor(1);
    pc::TextBackground(0);
    pc::TextColor(7);
}

void progProg() {
    SetMCGA();
    do {
        const std::uint16_t pozice = pc::Random(65535);
        const auto barva = static_cast<std::uint8_t>(pc::Random(256));
        pc::FillA000(pozice, 10, barva);
    } while (!pc::KeyPressed());
    pc::ReadKey();
    Stmivacka(20);
    SetText();
    pc::TextBackground(0);
    pc::TextColor(7);
}

}  // namespace zarn
