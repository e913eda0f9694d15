/*
 * Asks SDL which X11 connection and window lie behind its own.
 */
#include "frontends/window/x11_window.h"

#include <SDL_syswm.h>

namespace frontends {

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // The query reads this version from the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace frontends
