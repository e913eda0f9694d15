// Real time as the front-ends that a person plays read it.
#pragma once

#include <functional>

#include "pc/clock.h"

namespace frontends {

// Real time, monotonic, in nanoseconds. A test or the page stands in a clock of its own.
using RealTime = std::function<pc::Nanos()>;
pc::Nanos steadyNow();

}  // namespace frontends
