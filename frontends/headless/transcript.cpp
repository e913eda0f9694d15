/*
 * Formats a transcript block's opening line, with the clock cut down to whole milliseconds and the
 * line limited to 95 characters.
 */
#include "frontends/headless/transcript.h"

#include <cstdio>

#include "pc/machine.h"

namespace frontends {

std::string blockHeader(const std::string& what, const pc::Machine& m) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "--- %s, mode %02Xh, t=%lld\n", what.c_str(), m.mode,
                  static_cast<long long>(m.now / pc::kMilli));
    return buf;
}

}  // namespace frontends
