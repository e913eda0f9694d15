#include "render/picture.h"

#include "pc/machine.h"

namespace render {

BlinkPhase BlinkPhase::at(pc::Nanos at) {
    constexpr int kCursorFrames = 8;
    constexpr int kCharacterFrames = 16;
    const pc::Nanos frame = at / pc::kTextTiming.frameNanos();
    return {(frame / kCursorFrames) % 2 == 0, (frame / kCharacterFrames) % 2 == 0};
}

Picture render(const pc::Machine& m, pc::Nanos at) {
    if (m.mode == pc::kModeGraphics) return renderGraphicsMode(m);
    return renderTextMode(m, BlinkPhase::at(at));
}

Picture renderScreenshot(const pc::Machine& m) {
    if (m.mode == pc::kModeGraphics) return renderGraphicsMode(m);
    return renderTextMode(m, BlinkPhase{});
}

Picture renderGraphicsMode(const pc::Machine& m) {
    Picture p{pc::kGraphicsWidth, pc::kGraphicsHeight, {}};
    Rgb palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = dacColour(m, static_cast<std::uint8_t>(i));
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = palette[m.graphicsMemory[i]];
    return p;
}

}  // namespace render
