// The VGA's I/O ports: the DAC (3C7h read index, 3C8h write index, 3C9h data) and the input
// status register 3DAh (bit 3 set during the vertical sync pulse). Other ports read as FFh.
#pragma once

#include <cstdint>

namespace pc {

void PortOut(std::uint16_t port, std::uint8_t value);
std::uint8_t PortIn(std::uint16_t port);

inline constexpr std::uint16_t kDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kDacData = 0x3C9;
inline constexpr std::uint16_t kInputStatus = 0x3DA;
inline constexpr std::uint8_t kStatusVerticalSync = 0x08;

}  // namespace pc
