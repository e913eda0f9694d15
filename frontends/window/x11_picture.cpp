/*
 * Draws 32-bit pixels into an X window with core X requests. The factory reads the window's
 * visual, builds an object only if the pixel layout matches, and tries a one-pixel put before
 * handing it out. From then on put and blackAround queue requests through one graphics context,
 * and flush pushes them to the server. The display connection is borrowed; the graphics context is
 * owned and freed here.
 */
#include "frontends/window/x11_picture.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "frontends/window/x11_window.h"

namespace frontends {

bool takesOurPixels(const XVisualClues& c) {
    return (c.visualClass == TrueColor || c.visualClass == DirectColor) &&
           (c.depth == 24 || c.depth == 32) && c.bitsPerPixel == 32 && c.red == 0xFF0000 &&
           c.green == 0x00FF00 && c.blue == 0x0000FF && c.ourByteOrder;
}

namespace {

XVisualClues cluesOf(Display* d, ::Window w) {
    XWindowAttributes a{};
    // Default clues have class -1 and zero masks, so takesOurPixels refuses them and the caller
    // gets null.
    if (XGetWindowAttributes(d, w, &a) == 0 || !a.visual) return {};
    XVisualClues c;
    c.visualClass = a.visual->c_class;
    c.depth = a.depth;
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(d, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == a.depth) c.bitsPerPixel = formats[i].bits_per_pixel;
        XFree(formats);
    }
    c.red = a.visual->red_mask;
    c.green = a.visual->green_mask;
    c.blue = a.visual->blue_mask;
    // True when both sides agree: LSBFirst on a little-endian host, or MSBFirst on a big-endian
    // one.
    c.ourByteOrder =
        (ImageByteOrder(d) == LSBFirst) == (std::endian::native == std::endian::little);
    return c;
}

// X reports a failed request later, to one handler for the whole process (Xlib's own ends the
// process): while the window tries its first request, a failure is counted instead.
int failures = 0;
int countFailure(Display*, XErrorEvent*) {
    ++failures;
    return 0;
}

}  // namespace

std::unique_ptr<X11Picture> X11Picture::of(SDL_Window* window) {
    const std::optional<X11Window> x = x11WindowOf(window);
    return x ? of(x->display, x->window) : nullptr;
}

std::unique_ptr<X11Picture> X11Picture::of(Display* display, ::Window window) {
    // Everything the server has to say about the window is in before the handler goes back.
    XSync(display, False);
    failures = 0;
    // Installed only after the sync above, so errors from earlier requests still reach the
    // previous handler and are not counted here.
    const auto handler = XSetErrorHandler(countFailure);
    const XVisualClues clues = cluesOf(display, window);
    std::unique_ptr<X11Picture> picture;
    if (takesOurPixels(clues)) {
        picture.reset(new X11Picture(display, window, clues.depth));
        const std::uint32_t black = 0;
        // This takes the same path as a real frame, so a refusal of the context or of the image
        // format shows up now.
        picture->put(&black, 1, {0, 0, 1, 1}, 0, 0);
    }
    // Waits until the server has handled the requests above; without it their errors could arrive
    // after the old handler is back.
    XSync(display, False);
    XSetErrorHandler(handler);
    // The move is needed because a conditional expression would otherwise try to copy the
    // unique_ptr.
    return failures == 0 ? std::move(picture) : nullptr;
}

// At depth 32 a pixel 0x00112233 is sent as 0xFF112233; at depth 24 opaque_ is 0 and pixels go out
// unchanged.
X11Picture::X11Picture(Display* display, ::Window window, int depth)
    : display_(display),
      window_(window),
      gc_(XCreateGC(display, window, 0, nullptr)),
      depth_(depth),
      opaque_(depth == 32 ? 0xFF000000 : 0) {}

X11Picture::~X11Picture() {
    XFreeGC(display_, gc_);
    XFlush(display_);
}

void X11Picture::put(const std::uint32_t* pixels, int width, Box part, int x, int y) {
    if (part.w <= 0 || part.h <= 0) return;
    // With width 320 and a part at (10, 2), the first pixel is 2 * 320 + 10 = 650 in.
    const std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(part.y) * width + part.x;
    int pitch = width;
    if (opaque_ != 0) {
        // The source is const, so alpha is added in a copy; band_ is a member so that its storage
        // is reused between calls.
        band_.resize(static_cast<std::size_t>(part.w) * part.h);
        for (int row = 0; row < part.h; ++row)
            std::transform(first + static_cast<std::ptrdiff_t>(row) * width,
                           first + static_cast<std::ptrdiff_t>(row) * width + part.w,
                           band_.begin() + static_cast<std::ptrdiff_t>(row) * part.w,
                           [this](std::uint32_t p) { return p | opaque_; });
        first = band_.data();
        // The copy is packed, with no gap between rows, unlike the source.
        pitch = part.w;
    }
    // The image starts at the part's first pixel: its rows are the part's, `pitch` apart.
    XImage image{};
    image.width = pitch;
    image.height = part.h;
    image.format = ZPixmap;
    // Only read: XPutImage copies the pixels into its request.
    image.data = const_cast<char*>(reinterpret_cast<const char*>(first));
    image.byte_order = ImageByteOrder(display_);
    image.bitmap_unit = BitmapUnit(display_);
    image.bitmap_bit_order = BitmapBitOrder(display_);
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = pitch * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    // Checks the fields and fills in the image's function pointers, so it must follow the
    // assignments above.
    if (XInitImage(&image) == 0) return;
    XPutImage(display_, window_, gc_, &image, 0, 0, x, y, static_cast<unsigned>(part.w),
              static_cast<unsigned>(part.h));
}

// The four bars never overlap. For a 100x80 window and inside {10, 20, 60, 40} they are 100x20 on
// top, 100x20 from y 60, 10x40 on the left and 30x40 from x 70. Empty bars are dropped.
void X11Picture::blackAround(Box inside, int w, int h) {
    XRectangle bars[4];
    int n = 0;
    const auto bar = [&](int x, int y, int bw, int bh) {
        if (bw > 0 && bh > 0)
            bars[n++] = {static_cast<short>(x), static_cast<short>(y),
                         static_cast<unsigned short>(bw), static_cast<unsigned short>(bh)};
    };
    bar(0, 0, w, inside.y);
    bar(0, inside.y + inside.h, w, h - inside.y - inside.h);
    bar(0, inside.y, inside.x, inside.h);
    bar(inside.x + inside.w, inside.y, w - inside.x - inside.w, inside.h);
    if (n == 0) return;
    XSetForeground(display_, gc_, opaque_);
    XFillRectangles(display_, window_, gc_, bars, n);
}

void X11Picture::flush() {
    XFlush(display_);
}

}  // namespace frontends
