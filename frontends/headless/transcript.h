// The headless player's transcript: the screen as text, one block at every key read.
#pragma once

#include <string>

namespace pc {
struct Machine;
}

namespace frontends {

// "--- read 3, mode 03h, t=1520\n"; `what` is "read 3" or "exit 0". The block's rows follow as
// screenRows (frontends/common/screen_text.h) gives them.
std::string blockHeader(const std::string& what, const pc::Machine& m);

}  // namespace frontends
