// The CPU's picture put into the window by plain X11 requests, on the connection SDL already has.
// SDL's window surface lives in memory shared with the X server, so each update must end with a
// round trip (the server may still be reading the memory), and its reply wakes the program a
// second time per blink. A PutImage carries its pixels in the request: nothing waits for the
// server, and a blink's band is a few kilobytes. Only where the window's pixels are the scaler's
// as they are (8 bits a colour in 32-bit pixels, this machine's byte order) and a first request
// went through; elsewhere (Wayland, another visual) the window draws through SDL's
// surface.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/common/layout.h"

namespace frontends {

// What decides whether the window takes the scaler's pixels (0x00RRGGBB) as they are.
struct XVisualClues {
    // TrueColor, or DirectColor, which SDL prefers and gives a colour map that leaves the pixels
    // as they are: SDL's own surface sends the same pixel values to the same window.
    int visualClass = -1;
    int depth = 0;         // 24, or 32 with the top byte alpha to a compositor
    int bitsPerPixel = 0;  // of the server's images at that depth
    unsigned long red = 0, green = 0, blue = 0;
    bool ourByteOrder = false;  // the server's images in this machine's byte order
};

bool takesOurPixels(const XVisualClues& c);

class X11Picture {
  public:
    // For SDL's window where SDL shows it through X11 and it takes our pixels; else null.
    static std::unique_ptr<X11Picture> of(SDL_Window* window);
    // The same for an X window on that connection.
    static std::unique_ptr<X11Picture> of(Display* display, ::Window window);
    ~X11Picture();
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    // Puts `part` of an image (0x00RRGGBB pixels, `width` a row) into the window with its top
    // left corner at (x, y).
    void put(const std::uint32_t* pixels, int width, Box part, int x, int y);
    // Black over all of a window of w x h but `inside`.
    void blackAround(Box inside, int w, int h);
    // Sends what was put, without waiting for any answer.
    void flush();

  private:
    X11Picture(Display* display, ::Window window, int depth);

    Display* display_;
    ::Window window_;
    GC gc_;
    int depth_;
    std::uint32_t opaque_;             // or'ed into each pixel: alpha where the depth has it
    std::vector<std::uint32_t> band_;  // the part with alpha, at depth 32
};

}  // namespace frontends
