// zarn2 --terminal on a pseudo-terminal of the test's own, which plays the terminal: it reads what
// the game draws (or stops reading it), answers or types, and sees whether the program runs, is
// stopped or has ended. The program leads a session of its own there, with no job control.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"

namespace testing_support {

class TerminalOnPty {
  public:
    // `env`: VAR=value settings on top of TERM=xterm, LANG=C.UTF-8, no COLORTERM; `prepare` runs
    // in the child just before the program starts; `options` follow --terminal.
    explicit TerminalOnPty(const std::vector<std::string>& env = {}, winsize size = {25, 80, 0, 0},
                           const std::function<void()>& prepare = {},
                           const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{ZARN2_BINARY, "--terminal"};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = spawnOnPty(args, size, master_, {}, [&] {
            unsetenv("COLORTERM");
            setenv("TERM", "xterm", 1);
            setenv("LANG", "C.UTF-8", 1);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            if (prepare) prepare();
        });
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~TerminalOnPty() {
        if (master_ >= 0) close(master_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TerminalOnPty(const TerminalOnPty&) = delete;
    TerminalOnPty& operator=(const TerminalOnPty&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& output() const { return out_; }

    void type(std::string_view bytes) const {
        [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size());
    }

    // Reads what the program draws until `text` comes after `from` in it; false after `limit`.
    bool shows(std::string_view text, std::size_t from = 0,
               std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (out_.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            readFor(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Reads (and so keeps the terminal drained) for `d`.
    void readFor(std::chrono::milliseconds d) {
        testing_support::readFor(master_, d, [&](std::string_view got) { out_.append(got); });
    }

    // Whether the program is stopped now (it is not reaped).
    bool stopped() {
        int w = 0;
        if (waitpid(pid_, &w, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(w)) {
            stopped_ = true;
            kill(pid_, SIGCONT);  // so that it can be ended
        }
        return std::exchange(stopped_, false);
    }

    // The wait status once the program has ended without being read from; -1 if it has not
    // ended within `limit`.
    int endWithin(std::chrono::milliseconds limit, bool drain = true) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int w = 0;
            if (waitpid(pid_, &w, WNOHANG) == pid_) {
                reaped_ = true;
                if (drain) readFor(std::chrono::milliseconds(100));  // its last words
                return w;
            }
            if (drain)
                readFor(std::chrono::milliseconds(20));
            else
                usleep(20'000);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string out_;
    bool reaped_ = false;
    bool stopped_ = false;
};

}  // namespace testing_support
