#include "pc/machine.h"

#include <cassert>

#include "pc/host.h"
#include "pc/palettes.h"

namespace pc {

namespace {
Machine* current = nullptr;
}

Machine::Machine() {
    // A PC comes up in mode 03h with a blank screen.
    for (int i = 0; i < kTextCells; ++i) {
        textMemory[2 * i] = ' ';
        textMemory[2 * i + 1] = 0x07;
    }
    dac.rgb = textModePalette();
}

MachineScope::MachineScope(Machine& m) : previous_(current) {
    current = &m;
}
MachineScope::~MachineScope() {
    current = previous_;
}

Machine& machine() {
    assert(current != nullptr && "no emulated PC is running");
    return *current;
}

void charge(Machine& m, Nanos cost) {
    m.now += cost;
    if (m.now >= m.nextFrameOffer) {
        const Nanos frame = m.timing().frameNanos();
        m.nextFrameOffer = (m.now / frame + 1) * frame;
        if (m.host) m.host->waitUntil(m, m.now, false);
    }
}

}  // namespace pc
