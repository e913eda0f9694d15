// Who the window is to the desktop: the class the desktop entry names (so the desktop groups the
// window under the menu's entry) and the game's icon.
#pragma once

struct SDL_Window;

namespace frontends {

// Before SDL starts: the X11 WM_CLASS and the Wayland app id, unless the user set them.
void nameTheApp();
// The icon, on a window just made.
void showIcon(SDL_Window* window);

}  // namespace frontends
