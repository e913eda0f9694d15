// The zarn2 binary as a child process set up the hostile way: descriptors closed, limits set,
// signals ignored, and a time limit after which it counts as hung and is killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    bool hung = false;  // still running at the time limit (then killed)
    int status = -1;    // the exit status, -1 when it did not exit
    int signal = 0;     // the signal that ended it, 0 when none did
    std::string out;    // standard output and standard error together
};

class Child {
  public:
    // Starts `zarn2 ARGS` with standard input from /dev/null; `prepare` runs in the child just
    // before the program starts (it may close descriptors, set limits, change signal actions).
    explicit Child(const std::vector<std::string>& args,
                   const std::function<void()>& prepare = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            if (prepare) prepare();
            std::vector<char*> argv{const_cast<char*>("zarn2")};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ZARN2_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) finish(std::chrono::milliseconds(0));
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Collects the output until the program ends, or kills it at the time limit.
    ChildResult finish(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        ChildResult r;
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                r.hung = true;
                break;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            r.out.append(buf, static_cast<std::size_t>(n));
        }
        close(out_);
        if (r.hung) kill(pid_, SIGKILL);
        int w = 0;
        waitpid(pid_, &w, 0);
        reaped_ = true;
        if (!r.hung && WIFEXITED(w)) r.status = WEXITSTATUS(w);
        if (!r.hung && WIFSIGNALED(w)) r.signal = WTERMSIG(w);
        return r;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
};

inline ChildResult runZarn2(const std::vector<std::string>& args,
                            const std::function<void()>& prepare = {},
                            std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return Child(args, prepare).finish(limit);
}

}  // namespace testing_support
