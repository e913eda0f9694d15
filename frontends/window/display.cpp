#include "frontends/window/display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "frontends/window/identity.h"

namespace frontends {

namespace {

struct Driver {
    const char* name;      // SDL's
    const char* variable;  // what names its display
};
// The drivers that put a window on a person's screen, and the native ones of other systems.
constexpr Driver kShowsWindows[] = {
    {"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}, {"windows", nullptr}, {"cocoa", nullptr}};

std::string variable(const char* name) {
    const char* v = name ? std::getenv(name) : nullptr;
    return v ? v : "";
}

bool showsWindows(const char* driver) {
    for (const Driver& d : kShowsWindows)
        if (driver && std::strcmp(driver, d.name) == 0) return true;
    return false;
}

}  // namespace

std::string startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return {};
    // SDL's video takes the window's class when it starts, the first time, and that may be the
    // automatic choice asking whether a display answers.
    nameTheApp();
    if (std::string nothing = whyNothingNamesADisplay(); !nothing.empty()) return nothing;
    const std::string asked = variable("SDL_VIDEODRIVER");
    std::string why;
    for (const Driver& d : kShowsWindows) {
        // Only where its display is named, so that no library goes looking for one and says so.
        const bool named = asked.empty() ? !variable(d.variable).empty() : asked == d.name;
        if (!named) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, d.name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return {};
        why += std::string(why.empty() ? "" : "; ") + (d.variable ? d.variable : d.name) + "=" +
               variable(d.variable) + ": " + SDL_GetError();
    }
    if (!asked.empty() && !showsWindows(asked.c_str()))
        return "SDL_VIDEODRIVER=" + asked + " shows no window";
    return "cannot reach the display (" + why + ")";
}

}  // namespace frontends
