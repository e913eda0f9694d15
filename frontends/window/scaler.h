// The window's scaling done on the CPU: the native picture scaled sharply by whole numbers, then
// smoothly (bilinear) to the 4:3 box, as the GPU does it with two textures. Used where the window
// is drawn by the CPU; only the rectangle behind what changed is done again, so a blinking cursor
// costs a few hundred pixels, not a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/common/layout.h"
#include "render/picture.h"

namespace frontends {

class Scaler {
  public:
    // Pixels are 0x00RRGGBB.
    using Pixel = std::uint32_t;

    // Prepares for pictures of that size into the layout's box; the next update does every row.
    void setLayout(int pictureWidth, int pictureHeight, const Layout& l);

    // Brings the box up to date for `p`, given the picture it was last given (none after
    // setLayout), of which only rows [fromRow, toRow) can have changed. Returns the part of the
    // box that changed (w == 0: none).
    Box update(const render::Picture& p, int fromRow = 0, int toRow = 1 << 30);

    int width() const { return width_; }
    int height() const { return height_; }
    const Pixel* row(int y) const { return &box_[static_cast<std::size_t>(y) * width_]; }

  private:
    // For one output coordinate: the two source pixels to blend and the weight of the second
    // (0-256).
    struct Tap {
        int from, to, weight;
    };
    static std::vector<Tap> taps(int native, int scaled, int out);

    int pictureWidth_ = 0, pictureHeight_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<Pixel> native_;  // one row of the picture
    std::vector<Pixel> wide_;    // each native row scaled across to the box's width
    std::vector<Pixel> box_;
    std::vector<render::Rgb> last_;  // the picture the box shows
    std::vector<char> changedRows_;  // of the picture, at the last update (kept: no allocation)
};

}  // namespace frontends
