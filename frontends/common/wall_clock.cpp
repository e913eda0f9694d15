/*
 * Gives the local time of day as one count of hundredths.
 */
#include "frontends/common/wall_clock.h"

#include <chrono>
#include <ctime>

namespace frontends {

std::uint32_t hundredthsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Both parts come from one reading, so the fraction belongs to its second: 987 ms past it
    // gives 98.
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000 / 10;
    return static_cast<std::uint32_t>(
        ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + hundredths);
}

}  // namespace frontends
