// The window front-end as zarn2 reaches it: a module (zarn2-window.so) that zarn2 loads only when
// the window may run, so that the other front-ends never load SDL and the fifty libraries behind
// it. The module uses zarn2's own copy of the game and the front-ends' parts (zarn2 exports them).
#pragma once

#include <string>

#include "frontends/common/run_game.h"
#include "frontends/options.h"

namespace frontends {

// What the module offers: the window row's two calls of the front-end table.
struct WindowModule {
    std::string (*whyNoWindowHere)();
    Opened (*open)(const Options& o, const StartLog& start);
};

// The window itself, inside the module.
Opened openTheWindow(const Options& o, const StartLog& start);

}  // namespace frontends

// The module's one entry point, looked up by this name when zarn2 loads it.
extern "C" const frontends::WindowModule* zarn2WindowModule();
inline constexpr const char* kWindowModuleSymbol = "zarn2WindowModule";
