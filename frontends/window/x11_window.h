// The X11 side of SDL's window, for the window's own drawing and waiting on the X server.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace frontends {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

// The connection and window that show SDL's `window`, where SDL shows it through X11.
std::optional<X11Window> x11WindowOf(SDL_Window* window);

}  // namespace frontends
