// Colours as the VGA puts them on the screen: DAC levels 0-63 scaled to 8 bits.
#pragma once

#include <cstdint>

namespace pc {
struct Machine;
}

namespace render {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// 255 * v / 63, the 8-bit level of a 6-bit DAC level.
constexpr std::uint8_t dacLevelTo8(std::uint8_t v) {
    return static_cast<std::uint8_t>(255 * (v & 63) / 63);
}

// The colour of DAC entry `index`.
Rgb dacColour(const pc::Machine& m, std::uint8_t index);
// The colour of text colour 0-15, looked up through the attribute controller's map and the DAC.
Rgb textColour(const pc::Machine& m, int colour);

}  // namespace render
