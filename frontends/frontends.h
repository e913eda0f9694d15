// The front-ends that can run the emulated PC. Each returns the program's exit status.
#pragma once

#include "frontends/options.h"

namespace frontends {

int runHeadless(const Options& o);
int runWindow(const Options& o);
int runTerminal(const Options& o);
int runPlain(const Options& o);

// Whether a display is there for the window.
bool displayAvailable();

}  // namespace frontends
