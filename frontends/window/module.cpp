// The window module's entry point (zarn2-window.so).
#include "frontends/window/window.h"

extern "C" int zarn2WindowMain(const frontends::Options& o) {
    return frontends::playInTheWindow(o);
}
