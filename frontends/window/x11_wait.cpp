#include "frontends/window/x11_wait.h"

#include <poll.h>

#include "frontends/window/x11_window.h"

namespace frontends {

std::unique_ptr<X11Wait> X11Wait::of(SDL_Window* window) {
    const std::optional<X11Window> x = x11WindowOf(window);
    return x ? std::make_unique<X11Wait>(x->display) : nullptr;
}

bool X11Wait::comesWithin(int ms) {
    // Events read with a reply before wait off the connection: in Xlib's queue, or in XCB's
    // under it where a library that shares the connection read them through XCB itself (a GPU
    // driver presenting a frame). Asking after reading takes XCB's into Xlib's, with one read
    // that finds nothing else. What the window sends is flushed as it is sent (the picture as it
    // is put, SDL's calls in them), and a flush would look through the connection as SDL does.
    if (XEventsQueued(display_, QueuedAfterReading) > 0) return true;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    return poll(&connection, 1, ms) != 0;
}

}  // namespace frontends
