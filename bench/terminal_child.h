// zarn2's terminal front-end as the benchmarks start it: on a pseudo-terminal of 80x25 cells of
// their own, as a 256-colour xterm in a UTF-8 locale.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/child_process.h"

namespace bench {

// Starts `args` (the binary and its options) there; its pid, the terminal's master end in
// `master`.
inline pid_t spawnTerminal(const std::vector<std::string>& args, int& master) {
    return testing_support::spawnOnPty(args, {25, 80, 0, 0}, master,
                                       {"TERM=xterm-256color", "LANG=C.UTF-8"});
}

}  // namespace bench
