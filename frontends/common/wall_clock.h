// The time of day, for the DOS clock of a PC that a person plays.
#pragma once

#include <cstdint>

namespace frontends {

// Local time now, in hundredths of a second since midnight.
std::uint32_t hundredthsSinceMidnight();

}  // namespace frontends
