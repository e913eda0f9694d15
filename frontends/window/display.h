// Whether there is a display to show the window on. SDL falls back to drivers that draw where
// nobody sees (its off-screen and dummy drivers, or the bare console) when the display named by
// DISPLAY is not there or refuses the connection; the window takes only a driver that shows a
// window, so that the automatic choice goes on to the terminal instead.
#pragma once

#include <string>

namespace frontends {

// Starts SDL's video on a driver that shows windows: X11 where DISPLAY is set, Wayland where
// WAYLAND_DISPLAY is (or the one SDL_VIDEODRIVER names, if it shows windows). "" when it
// started, else why there is no display to show a window on (one line), with SDL stopped again.
std::string startVideo();

// Before anything of SDL has started: "" when a window can be shown here, else why not. Starts
// SDL's video to see, and stops it again.
std::string whyNoWindowHere();

}  // namespace frontends
