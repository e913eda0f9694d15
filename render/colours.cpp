/*
 * Looks colours up in the machine's DAC, three bytes to an entry, and scales each six-bit level to
 * eight bits.
 */
#include "render/colours.h"

#include "pc/machine.h"
#include "pc/palettes.h"

namespace render {

Rgb dacColour(const pc::Machine& m, std::uint8_t index) {
    const auto* e = &m.dac.rgb[3 * index];
    return {dacLevelTo8(e[0]), dacLevelTo8(e[1]), dacLevelTo8(e[2])};
}

Rgb textColour(const pc::Machine& m, int colour) {
    return dacColour(m, pc::textColourDacIndex(colour));
}

}  // namespace render
