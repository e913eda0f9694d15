// zarn2's terminal front-end as the benchmarks start it: on a pseudo-terminal of 80x25 cells of
// their own, as a 256-colour xterm in a UTF-8 locale; and answered as such a terminal answers.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/child_process.h"

namespace bench {

// Starts `args` (the binary and its options) there; its pid, the terminal's master end in
// `master`.
inline pid_t spawnTerminal(const std::vector<std::string>& args, int& master) {
    return testing_support::spawnOnPty(args, {25, 80, 0, 0}, master,
                                       {"TERM=xterm-256color", "LANG=C.UTF-8"});
}

// The front-end asks after each frame whether the terminal has taken it (Primary Device
// Attributes): each question in `got`, what it sent, answered at once on `master`, as a terminal
// on this machine does.
inline void answerFrameQuestions(int master, std::string_view got) {
    constexpr std::string_view kQuestion = "\x1b[c", kAnswer = "\x1b[?62;22c";
    for (std::size_t at = got.find(kQuestion); at != std::string_view::npos;
         at = got.find(kQuestion, at + 1))
        (void)!write(master, kAnswer.data(), kAnswer.size());
}

}  // namespace bench
