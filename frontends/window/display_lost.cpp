#include "frontends/window/display_lost.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace frontends {

namespace {

// Xlib calls this from inside whatever call found the connection dead, and exits if it returns;
// unwinding through Xlib and SDL is not possible, so the process ends here. Nothing is half
// written: the game runs on this one thread, which is inside Xlib, not writing a file.
int displayLost(Display*) {
    constexpr char kMessage[] = "zarn2: the display was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(kDisplayLost);
}

}  // namespace

void endCleanlyWhenTheDisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(displayLost);
}

}  // namespace frontends
