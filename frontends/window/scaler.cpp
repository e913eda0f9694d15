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

Box Scaler::update(const render::Picture& p, int fromRow, int toRow) {
    const bool all = last_.size() != p.pixels.size();
    if (all) last_ = p.pixels;
    // What changed in the picture: which rows, and the span of columns over all of them.
    std::vector<char>& changed = changedRows_;
    changed.assign(static_cast<std::size_t>(pictureHeight_), static_cast<char>(all));
    int left = all ? 0 : pictureWidth_, right = all ? pictureWidth_ : 0;
    int top = all ? 0 : pictureHeight_, bottom = all ? pictureHeight_ : 0;  // rows [top, bottom)
    for (int y = std::max(fromRow, 0); y < std::min(toRow, pictureHeight_) && !all; ++y) {
        render::Rgb* was = &last_[static_cast<std::size_t>(y) * pictureWidth_];
        const render::Rgb* is = &p.pixels[static_cast<std::size_t>(y) * pictureWidth_];
        if (std::memcmp(was, is, pictureWidth_ * sizeof(render::Rgb)) == 0) continue;
        changed[y] = true;
        top = std::min(top, y);
        bottom = y + 1;
        int l = 0, r = pictureWidth_;
        while (was[l] == is[l]) ++l;
        while (was[r - 1] == is[r - 1]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
        std::memcpy(was, is, pictureWidth_ * sizeof(render::Rgb));
    }
    if (right <= left) return {};

    // The box's columns that sample those, and the native columns they sample (the taps go
    // left to right, the first sample never after the second: found by halves).
    const auto firstTap = [](const std::vector<Tap>& taps, auto before) {
        return static_cast<int>(std::partition_point(taps.begin(), taps.end(), before) -
                                taps.begin());
    };
    const int x0 = firstTap(columns_, [&](const Tap& t) { return t.to < left; });
    const int x1 = std::max(x0, firstTap(columns_, [&](const Tap& t) { return t.from < right; }));
    // A box narrower than the picture samples some columns in none of its own: a change there
    // shows nowhere (and there is no last column to read up to).
    if (x1 == x0) return {};
    const int from = columns_[x0].from, to = columns_[x1 - 1].to;
    for (int y = top; y < bottom; ++y) {
        if (!changed[y]) continue;
        const render::Rgb* in = &p.pixels[static_cast<std::size_t>(y) * pictureWidth_];
        for (int x = from; x <= to; ++x)
            native_[x] = (Pixel{in[x].r} << 16) | (Pixel{in[x].g} << 8) | in[x].b;
        Pixel* wide = &wide_[static_cast<std::size_t>(y) * width_];
        for (int x = x0; x < x1; ++x)
            wide[x] = blend(native_[columns_[x].from], native_[columns_[x].to], columns_[x].weight);
    }

    // And the box's rows that sample the changed ones.
    int y0 = height_, y1 = 0;
    const int last = firstTap(rows_, [&](const Tap& t) { return t.from < bottom; });
    for (int y = firstTap(rows_, [&](const Tap& t) { return t.to < top; }); y < last; ++y) {
        const Tap& t = rows_[y];
        if (!changed[t.from] && !changed[t.to]) continue;
        y0 = std::min(y0, y);
        y1 = y + 1;
        const Pixel* a = &wide_[static_cast<std::size_t>(t.from) * width_];
        const Pixel* b = &wide_[static_cast<std::size_t>(t.to) * width_];
        Pixel* out = &box_[static_cast<std::size_t>(y) * width_];
        // Inside one whole-scaled pixel there is nothing to blend: most rows at a scale of 2.
        if (t.from == t.to || t.weight == 0)
            std::memcpy(out + x0, a + x0, static_cast<std::size_t>(x1 - x0) * sizeof(Pixel));
        else
            for (int x = x0; x < x1; ++x) out[x] = blend(a[x], b[x], t.weight);
    }
    if (y1 <= y0) return {};  // as with the columns: no row of the box samples a changed one
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace frontends
