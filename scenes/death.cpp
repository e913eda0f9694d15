/*
 * Sets 20,000 walkers wandering over a graphics screen between two columns of words, until a key.
 * A walker is one index into two byte buffers, x and y, filled before the mode is set. Each pass
 * erases, steps and plots the walkers one by one, then writes the words again on all 25 rows.
 */
#include "scenes/death.h"

#include <cstdint>
#include <memory>
#include <new>

#include "game/globals.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/crt.h"
#include "pc/program.h"
#include "pc/random.h"

namespace zarn {

namespace {

// A heap buffer of walker coordinates, one byte each.
using PPole = std::unique_ptr<std::uint8_t[]>;

PPole vezmiPole(std::uint16_t velikost) {
    constexpr int kHeapOverflow = 203;
    // The nothrow form gives null on failure, which is what lets the error go out through RunError
    // instead of as an exception.
    PPole p(new (std::nothrow) std::uint8_t[velikost]);
    if (!p) pc::RunError(kHeapOverflow);
    return p;
}

}  // namespace

void deathro() {
    constexpr int POSUN = 35;
    // Keeps x within a byte, which the full 320 columns would not fit. Steps can take x from 0 to
    // 240, drawn at columns 35 to 275; with 8-pixel characters the words fill 0 to 31 and 280 to
    // 311, clear of the walkers.
    constexpr std::uint8_t HRANICE = 240;
    // A step against the field's border leaves the coordinate where it is.
    const auto incrx = [](std::uint8_t& b) {
        if (b < HRANICE) ++b;
    };
    const auto incry = [](std::uint8_t& b) {
        if (b < 199) ++b;
    };
    const auto decr = [](std::uint8_t& b) {
        if (b > 0) --b;
    };

    const std::uint16_t pocet = 20000;
    // Taken x first, then y; released in the reverse order when the screen ends.
    PPole x = vezmiPole(pocet);
    PPole y = vezmiPole(pocet);
    for (std::uint16_t i = 0; i < pocet; ++i) {
        x[i] = static_cast<std::uint8_t>(pc::Random(HRANICE));
        y[i] = static_cast<std::uint8_t>(pc::Random(200));
    }
    SetMCGA();
    do {
        for (std::uint16_t i = 0; i < pocet; ++i) {
            // Erased whatever else stands there: walkers sharing a pixel flicker.
            Putpixel(static_cast<std::uint16_t>(x[i] + POSUN), y[i], 0);
            // Eight directions, and 8 stands still. Each axis is limited by itself, so a diagonal
            // step against a border slides along it: case 2 takes (240, 50) to (240, 51).
            switch (pc::Random(9)) {
                case 0:
                    incrx(x[i]);
                    break;
                case 1:
                    incry(y[i]);
                    break;
                case 2:
                    incrx(x[i]);
                    incry(y[i]);
                    break;
                case 3:
                    decr(x[i]);
                    break;
                case 4:
                    decr(y[i]);
                    break;
                case 5:
                    decr(x[i]);
                    decr(y[i]);
                    break;
                case 6:
                    incrx(x[i]);
                    decr(y[i]);
                    break;
                case 7:
                    decr(x[i]);
                    incry(y[i]);
                    break;
                default:
                    break;
            }
            Putpixel(static_cast<std::uint16_t>(x[i] + POSUN), y[i], 15);
        }
        for (int row = 1; row <= 25; ++row) {
            pc::GotoXY(1, row);
            vypis(stdout, "smrt");
            pc::GotoXY(36, row);
            vypis(stdout, "smrt");
        }
    } while (!pc::KeyPressed());
    // Takes the key that ended the loop, so it does not answer the next screen's wait.
    pc::ReadKey();
    SetText();
}

}  // namespace zarn
