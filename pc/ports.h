// The VGA's I/O ports: the DAC (3C7h read index, 3C8h write index, 3C9h data) and the input
// status register 3DAh (bit 3 set during the vertical sync pulse). Other ports read as FFh.
//
// Inline, as charge is: a palette rotation reads and writes every DAC entry each frame (eight
// accesses a colour), and a replay of an hour of it makes tens of millions of them, so each is
// the few stores it does rather than a call and a switch on a port known where it is called.
#pragma once

#include <cstdint>

#include "pc/costs.h"
#include "pc/machine.h"

namespace pc {

inline constexpr std::uint16_t kDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;
inline constexpr std::uint16_t kInputStatus = 0x3DA;
inline constexpr std::uint8_t kStatusVerticalSync = 0x08;

namespace detail {
// The input status register, read after its access is charged (it may wait for the sync).
std::uint8_t readStatus(Machine& m);
}  // namespace detail

inline void PortOut(std::uint16_t port, std::uint8_t value) {
    Machine& m = machine();
    charge(m, cost::kPortAccess);
    Dac& d = m.dac;
    switch (port) {
        case kDacReadIndex:
            d.readIndex = value;
            d.readComponent = 0;
            break;
        case kDacWriteIndex:
            d.writeIndex = value;
            d.writeComponent = 0;
            break;
        case kDacData:
            d.latch[d.writeComponent++] = value & 0x3F;
            if (d.writeComponent == 3) {
                for (int c = 0; c < 3; ++c) d.rgb[3 * d.writeIndex + c] = d.latch[c];
                ++d.writeIndex;
                d.writeComponent = 0;
            }
            break;
        default:
            break;
    }
}

inline std::uint8_t PortIn(std::uint16_t port) {
    Machine& m = machine();
    charge(m, cost::kPortAccess);
    Dac& d = m.dac;
    switch (port) {
        case kDacData: {
            const std::uint8_t v = d.rgb[3 * d.readIndex + d.readComponent];
            if (++d.readComponent == 3) {
                ++d.readIndex;
                d.readComponent = 0;
            }
            return v;
        }
        case kInputStatus:
            return detail::readStatus(m);
        default:
            return 0xFF;
    }
}

}  // namespace pc
