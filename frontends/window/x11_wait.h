// Waiting for the X server on the window's connection itself. Each time SDL's wait wakes it looks
// through the connection a dozen times over, each a read that finds nothing; at a key wait the
// window wakes for a blink, when nothing has come, and then that is most of its work.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <memory>

namespace frontends {

class X11Wait {
  public:
    // For SDL's window where SDL shows it through X11; else null.
    static std::unique_ptr<X11Wait> of(SDL_Window* window);
    explicit X11Wait(Display* display) : display_(display) {}

    // Waits until the server has sent something or `ms` passed (-1: no limit), what is to be
    // sent sent first; false when nothing came. A signal ends the wait as something come: SDL
    // turns the signals it catches into events.
    bool comesWithin(int ms);

  private:
    Display* display_;
};

}  // namespace frontends
