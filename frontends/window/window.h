// The window front-end itself, in the module that zarn2 loads only when the window runs (so that
// the other front-ends never load SDL and the fifty libraries behind it).
#pragma once

#include "frontends/options.h"

namespace frontends {

// Opens the window and plays a game in it; the exit status.
int playInTheWindow(const Options& o);

}  // namespace frontends

// The module's one entry point, looked up by name when zarn2 loads it.
extern "C" int zarn2WindowMain(const frontends::Options& o);
inline constexpr const char* kWindowMainSymbol = "zarn2WindowMain";
