// zarn2's terminal front-end as the benchmarks start it: on a pseudo-terminal of 80x25 cells of
// their own, as a 256-colour xterm in a UTF-8 locale; and answered as such a terminal answers.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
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
// Attributes): each question in what it sent, answered at once on the master end, as a terminal
// on this machine does. One for each terminal: a question may be cut between two reads, so the
// end of each read is kept for the next.
class FrameQuestions {
  public:
    // Answers on `master` each question that ends in `got`, what was read from it just now.
    void answer(int master, std::string_view got) {
        // The questions begun in the last read's end, then those wholly in this one.
        const std::string joined = tail_ + std::string(got.substr(0, kKept));
        answerIn(master, joined);
        answerIn(master, got);
        const std::string_view seen = got.size() >= kKept ? got : std::string_view(joined);
        tail_ = seen.substr(seen.size() - std::min(seen.size(), kKept));
    }

  private:
    static constexpr std::string_view kQuestion = "\x1b[c", kAnswer = "\x1b[?62;22c";
    static constexpr std::size_t kKept = kQuestion.size() - 1;
    static void answerIn(int master, std::string_view text) {
        for (std::size_t at = text.find(kQuestion); at != std::string_view::npos;
             at = text.find(kQuestion, at + 1))
            (void)!write(master, kAnswer.data(), kAnswer.size());
    }
    std::string tail_;  // the last bytes read, fewer than a question's
};

}  // namespace bench
