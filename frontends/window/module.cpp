// The window module's entry point (zarn2-window.so).
#include "frontends/window/display.h"
#include "frontends/window/window.h"

extern "C" const frontends::WindowModule* zarn2WindowModule() {
    static const frontends::WindowModule module{frontends::startVideo, frontends::openTheWindow};
    return &module;
}
