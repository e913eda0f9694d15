#include "render/picture.h"

#include "pc/machine.h"

namespace render {

Picture renderGraphicsMode(const pc::Machine& m) {
    Picture p{pc::kGraphicsWidth, pc::kGraphicsHeight, {}};
    Rgb palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = dacColour(m, static_cast<std::uint8_t>(i));
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = palette[m.graphicsMemory[i]];
    return p;
}

}  // namespace render
