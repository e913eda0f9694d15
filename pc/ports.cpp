#include "pc/ports.h"

#include "pc/host.h"
#include "pc/machine.h"

namespace pc {

namespace {

// A read of the status register this soon after the last one is a program polling it.
constexpr Nanos kPolling = 10 * kMicro;

bool inSync(const Machine& m, Nanos t) {
    const FrameTiming& f = m.timing();
    const Nanos phase = t % f.frameNanos();
    return phase >= f.syncStart() && phase < f.syncStart() + f.syncLength();
}

// When the sync bit next changes after `t`.
Nanos nextSyncEdge(const Machine& m, Nanos t) {
    const FrameTiming& f = m.timing();
    const Nanos frame = f.frameNanos();
    const Nanos base = t - t % frame;
    for (Nanos start = base;; start += frame) {
        for (Nanos edge : {start + f.syncStart(), start + f.syncStart() + f.syncLength()})
            if (edge > t) return edge;
    }
}

}  // namespace

std::uint8_t detail::readStatus(Machine& m) {
    bool sync = inSync(m, m.now);
    // A polling loop would spin until the bit changes; the machine sleeps to that moment instead.
    if (m.now - m.lastStatusRead <= kPolling && sync == m.lastStatusSync) {
        HostPort port(m);
        m.host->waitUntil(port, nextSyncEdge(m, m.now), false);
        sync = inSync(m, m.now);
    }
    m.lastStatusRead = m.now;
    m.lastStatusSync = sync;
    const FrameTiming& f = m.timing();
    const bool blank = m.now % f.frameNanos() >= 400 * f.lineNanos();
    return static_cast<std::uint8_t>((sync ? kStatusVerticalSync : 0) | (blank ? 1 : 0));
}

}  // namespace pc
