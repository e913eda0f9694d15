#include "frontends/window/identity.h"

#include <SDL.h>

#include <cstdlib>

#include "frontends/window/window_icon.h"

namespace frontends {

void nameTheApp() {
    // SDL takes the class from these (else from the program's file name).
    setenv("SDL_VIDEO_X11_WMCLASS", ZARN2_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZARN2_APP_ID, 0);
}

void showIcon(SDL_Window* window) {
    // SDL copies the pixels; the surface only lends them.
    void* pixels = const_cast<std::uint8_t*>(kIconRgb.data());
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kIconSize, kIconSize, 24,
                                                           kIconSize * 3, SDL_PIXELFORMAT_RGB24);
    if (!icon) return;  // a window without an icon still plays
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace frontends
