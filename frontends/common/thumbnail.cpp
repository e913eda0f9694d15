/*
 * Shrinks a full screenshot to the thumbnail's fixed size, each small pixel averaging the block of
 * the picture under it.
 */
#include "frontends/common/thumbnail.h"

#include <cstddef>

#include "render/box_average.h"

namespace frontends {

render::Picture thumbnailOf(const pc::Machine& m) {
    const render::Picture full = render::renderScreenshot(m);
    render::Picture small;
    small.width = kThumbnailWidth;
    small.height = kThumbnailHeight;
    small.pixels.resize(static_cast<std::size_t>(small.width) * small.height);
    for (int y = 0; y < small.height; ++y) {
        // Multiplying before dividing makes each block's bottom the next block's top, so no source
        // row is skipped or counted twice: of 400 rows, y = 99 covers 396 up to 400.
        const int top = y * full.height / small.height,
                  bottom = (y + 1) * full.height / small.height;
        for (int x = 0; x < small.width; ++x) {
            const int left = x * full.width / small.width;
            const int right = (x + 1) * full.width / small.width;
            small.pixels[static_cast<std::size_t>(y) * small.width + x] =
                render::boxAverage(full, left, right, top, bottom);
        }
    }
    return small;
}

}  // namespace frontends
