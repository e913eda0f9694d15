#include "frontends/window/scaler.h"

#include <algorithm>
#include <cstring>

namespace frontends {

namespace {

using Pixel = Scaler::Pixel;

Pixel blend(Pixel a, Pixel b, int weight) {
    const std::uint32_t w = static_cast<std::uint32_t>(weight), v = 256 - w;
    const std::uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return rb | g;
}

}  // namespace

// Output pixel i samples the scaled picture at its centre, (i + 0.5) * scaled / out - 0.5, and a
// scaled pixel j is native pixel j / (scaled / native).
std::vector<Scaler::Tap> Scaler::taps(int native, int scaled, int out) {
    const int whole = scaled / native;
    std::vector<Tap> t(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const double at = std::clamp((i + 0.5) * scaled / out - 0.5, 0.0, scaled - 1.0);
        const int left = static_cast<int>(at);
        const int right = std::min(left + 1, scaled - 1);
        t[i] = {left / whole, right / whole, static_cast<int>((at - left) * 256)};
    }
    return t;
}

void Scaler::setLayout(int pictureWidth, int pictureHeight, const Layout& l) {
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    width_ = l.target.w;
    height_ = l.target.h;
    columns_ = taps(pictureWidth, l.scaledWidth, width_);
    rows_ = taps(pictureHeight, l.scaledHeight, height_);
    native_.assign(static_cast<std::size_t>(pictureWidth), 0);
    wide_.assign(static_cast<std::size_t>(pictureHeight) * width_, 0);
    box_.assign(static_cast<std::size_t>(height_) * width_, 0);
    last_.clear();
}

Scaler::Rows Scaler::update(const render::Picture& p) {
    const bool all = last_.size() != p.pixels.size();
    std::vector<bool> changed(static_cast<std::size_t>(pictureHeight_), all);
    for (int y = 0; y < pictureHeight_; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * pictureWidth_;
        if (!all &&
            std::memcmp(&last_[at], &p.pixels[at], pictureWidth_ * sizeof(render::Rgb)) == 0)
            continue;
        changed[y] = true;
        Pixel* native = native_.data();
        for (int x = 0; x < pictureWidth_; ++x) {
            const render::Rgb c = p.pixels[at + x];
            native[x] = (Pixel{c.r} << 16) | (Pixel{c.g} << 8) | c.b;
        }
        Pixel* wide = &wide_[static_cast<std::size_t>(y) * width_];
        for (int x = 0; x < width_; ++x)
            wide[x] = blend(native[columns_[x].from], native[columns_[x].to], columns_[x].weight);
    }
    last_ = p.pixels;
    Rows rows{height_, 0};
    for (int y = 0; y < height_; ++y) {
        const Tap& t = rows_[y];
        if (!changed[t.from] && !changed[t.to]) continue;
        rows.first = std::min(rows.first, y);
        rows.last = y + 1;
        const Pixel* a = &wide_[static_cast<std::size_t>(t.from) * width_];
        const Pixel* b = &wide_[static_cast<std::size_t>(t.to) * width_];
        Pixel* out = &box_[static_cast<std::size_t>(y) * width_];
        // Inside one whole-scaled pixel there is nothing to blend: most rows at a scale of 2.
        if (t.from == t.to || t.weight == 0)
            std::memcpy(out, a, static_cast<std::size_t>(width_) * sizeof(Pixel));
        else
            for (int x = 0; x < width_; ++x) out[x] = blend(a[x], b[x], t.weight);
    }
    if (rows.first > rows.last) rows.first = rows.last;
    return rows;
}

}  // namespace frontends
