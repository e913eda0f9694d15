/*
 * Powers a machine up, tracks the current one through scopes that nest, and offers frames to the
 * host.
 */
#include "pc/machine.h"

#include "pc/host.h"
#include "pc/palettes.h"

namespace pc {

Machine* detail::current = nullptr;

Machine::Machine(const PowerOn& on) : powerOn(on) {
    // A PC comes up in mode 03h with a blank screen.
    for (int i = 0; i < kTextCells; ++i) {
        textMemory[2 * i] = ' ';
        textMemory[2 * i + 1] = 0x07;
    }
    dac.rgb = textModePalette();
}

MachineScope::MachineScope(Machine& m) : previous_(detail::current) {
    detail::current = &m;
}
MachineScope::~MachineScope() {
    detail::current = previous_;
}

void detail::offerFrame(Machine& m) {
    const Nanos frame = m.timing().frameNanos();
    // The first frame boundary after now: with a frame of 10 and now at 30 it gives 40, so one
    // long charge makes one offer.
    m.nextFrameOffer = (m.now / frame + 1) * frame;
    HostPort port(m);
    if (m.host) m.host->waitUntil(port, m.now, false);
}

}  // namespace pc
