#include "frontends/common/thumbnail.h"

#include <array>
#include <cstddef>

namespace frontends {

render::Picture thumbnailOf(const pc::Machine& m) {
    const render::Picture full = render::renderScreenshot(m);
    render::Picture small;
    small.width = kThumbnailWidth;
    small.height = kThumbnailHeight;
    small.pixels.resize(static_cast<std::size_t>(small.width) * small.height);
    for (int y = 0; y < small.height; ++y) {
        const int top = y * full.height / small.height,
                  bottom = (y + 1) * full.height / small.height;
        for (int x = 0; x < small.width; ++x) {
            const int left = x * full.width / small.width;
            const int right = (x + 1) * full.width / small.width;
            std::array<unsigned, 3> sum{};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const render::Rgb& c =
                        full.pixels[static_cast<std::size_t>(sy) * full.width + sx];
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            const unsigned n = static_cast<unsigned>((bottom - top) * (right - left));
            small.pixels[static_cast<std::size_t>(y) * small.width + x] = {
                static_cast<std::uint8_t>((sum[0] + n / 2) / n),
                static_cast<std::uint8_t>((sum[1] + n / 2) / n),
                static_cast<std::uint8_t>((sum[2] + n / 2) / n)};
        }
    }
    return small;
}

}  // namespace frontends
