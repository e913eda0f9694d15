/*
 * Rewrites the current machine's video state for a mode set or a new cursor shape, then charges
 * the emulated time the call takes.
 */
#include "pc/bios.h"

#include <algorithm>

#include "pc/costs.h"
#include "pc/machine.h"
#include "pc/palettes.h"
#include "pc/teletype.h"

namespace pc {

void SetVideoMode(std::uint8_t mode) {
    Machine& m = machine();
    if (mode != kModeText && mode != kModeGraphics) return;  // this adapter knows only these two
    m.mode = mode;
    if (mode == kModeGraphics) {
        m.graphicsMemory.fill(0);
        m.dac.rgb = graphicsModePalette();
    } else {
        for (int i = 0; i < kTextCells; ++i) {
            m.textMemory[2 * i] = ' ';
            m.textMemory[2 * i + 1] = 0x07;
        }
        m.dac.rgb = textModePalette();
    }
    m.graphicsText.fill(0);
    forgetProgramText(m);
    m.cursor = Cursor{};
    // Charged last, because charge may offer a frame to the host, which would otherwise see the
    // new mode half set up.
    charge(m, cost::kModeSet);
}

void SetCursorShape(std::uint8_t start, std::uint8_t end) {
    Machine& m = machine();
    m.cursor.start = start;
    m.cursor.end = end;
    charge(m, cost::kBiosCall);
}

}  // namespace pc
