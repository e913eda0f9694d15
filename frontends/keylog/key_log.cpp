#include "frontends/keylog/key_log.h"

#include <span>

#include "frontends/common/fnv.h"

namespace frontends::keylog {

namespace {

void addCursor(Fnv& h, const pc::Machine& m) {
    h.add(static_cast<std::uint8_t>(m.cursor.column));
    h.add(static_cast<std::uint8_t>(m.cursor.row));
    h.add(m.cursor.start);
    h.add(m.cursor.end);
}

}  // namespace

LogHeader headerOf(const pc::Machine& m) {
    LogHeader h;
    if (m.randomizeFixed)
        h.seed = m.randomizeSeed;
    else
        h.clockAtStart = m.clockAtStart;
    return h;
}

void powerOn(pc::Machine& m, const LogHeader& h) {
    if (h.seed) m.fixRandomizeSeed(*h.seed);
    m.clockAtStart = h.clockAtStart.value_or(0);
}

std::uint64_t screenCheck(const pc::Machine& m) {
    Fnv h;
    h.add(m.mode);
    h.add(m.dac.rgb);
    if (m.mode == pc::kModeGraphics) {
        h.add(std::span<const std::uint8_t>(m.graphicsMemory)
                  .first(pc::kGraphicsWidth * pc::kGraphicsHeight));
        h.add(m.graphicsText);
    } else {
        h.add(m.textMemory);
        addCursor(h, m);
    }
    return h.value();
}

// Every byte of both screens, whatever the mode, each once.
std::uint64_t stateCheck(const pc::Machine& m) {
    Fnv h;
    h.add(m.mode);
    h.add(m.dac.rgb);
    h.add(m.textMemory);
    h.add(m.graphicsMemory);
    h.add(m.graphicsText);
    addCursor(h, m);
    h.add(m.textAttr);
    h.add(static_cast<std::uint8_t>(m.breakPending));
    h.add(static_cast<std::uint8_t>(m.lineInput));
    for (int shift = 0; shift < 32; shift += 8)
        h.add(static_cast<std::uint8_t>(m.randSeed >> shift));
    for (const std::uint8_t k : m.keys) h.add(k);
    return h.value();
}

}  // namespace frontends::keylog
