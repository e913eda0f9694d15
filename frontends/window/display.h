// Whether there is a display to show the window on. SDL falls back to drivers that draw where
// nobody sees (its off-screen and dummy drivers, or the bare console) when the display named by
// DISPLAY is not there or refuses the connection; the window takes only a driver that shows a
// window, so that the automatic choice goes on to the terminal instead.
#pragma once

#include <cstdlib>
#include <string>

namespace frontends {

// Starts SDL's video on a driver that shows windows: X11 where DISPLAY is set, Wayland where
// WAYLAND_DISPLAY is (or the one SDL_VIDEODRIVER names, if it shows windows). "" when it
// started (or had started: the automatic choice starts it to see, for the window to go on
// with), else why there is no display to show a window on (one line).
std::string startVideo();

// The same from zarn2's side, before anything of SDL is loaded: loads the window's module (or,
// built without SDL, says so).
std::string whyNoWindowHere();

// Where nothing names a display or a driver, nothing needs to be loaded to know that no window
// can open: that reason, else "".
inline std::string whyNothingNamesADisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return {};
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

}  // namespace frontends
