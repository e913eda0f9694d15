/*
 * Averages a box of pixels by summing each channel and dividing by the pixel count.
 */
#include "render/box_average.h"

#include <cstddef>

namespace render {

Rgb boxAverage(const Picture& p, int x0, int x1, int y0, int y1) {
    unsigned long r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb& c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            r += c.r;
            g += c.g;
            b += c.b;
        }
    const auto n = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
    // Adding half of `n` rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3, not 2.
    return {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
            static_cast<std::uint8_t>((b + n / 2) / n)};
}

}  // namespace render
