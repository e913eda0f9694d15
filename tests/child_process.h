// The tests' and benchmarks' one way to start child processes: a program started directly (spawn,
// or on a pseudo-terminal of the caller's own: spawnOnPty; forkOnPty runs the caller's own code
// there), waited for with a limit (waitFor) and read from for a while (readFor), and a shell
// command line run for its output (shell, output). The zarn2 binary has its own forms: as a child
// set up the hostile way (Child, runZarn2), and as a shell would run it (zarn2).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

namespace detail {

// In the child: `env` (VAR=value) added to its environment, in the folder `dir`, its standard
// error into the file `errors` (empty: as they are), then `prepare`, which may set up its
// descriptors, limits and signal actions; then `args` runs (the first looked up on the PATH unless
// it has a slash). Never returns.
[[noreturn]] inline void execChild(const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, const std::string& dir,
                                   const std::string& errors,
                                   const std::function<void()>& prepare) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    if (!errors.empty() && !std::freopen(errors.c_str(), "w", stderr)) _exit(127);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    if (prepare) prepare();
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace detail

// Starts `args` as a child process set up as execChild says; returns its pid (-1: no fork).
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   const std::string& dir = {}, const std::string& errors = {},
                   const std::function<void()>& prepare = {}) {
    const pid_t pid = fork();
    if (pid == 0) detail::execChild(args, env, dir, errors, prepare);
    return pid;
}

// Runs `body` in a child process on a new pseudo-terminal of `size` whose master end is put in
// `master`: the child leads a session of its own there, the terminal its standard streams, and
// ends with the status `body` returns (127 when it throws: the child never goes on with the
// caller's code). Its pid (-1: no fork).
inline pid_t forkOnPty(winsize size, int& master, const std::function<int()>& body) {
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        int status = 127;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    return pid;
}

// As spawn, with `env` and `prepare`, on a new pseudo-terminal as forkOnPty makes it.
inline pid_t spawnOnPty(const std::vector<std::string>& args, winsize size, int& master,
                        const std::vector<std::string>& env = {},
                        const std::function<void()>& prepare = {}) {
    return forkOnPty(size, master, [&]() -> int { detail::execChild(args, env, {}, {}, prepare); });
}

// Waits at most `limit` for the child to end; its exit status (128 + the signal that ended it),
// or -1 when it is still running.
inline int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

// Reads what `fd` gives for `d`, handing each piece to `got`; false when the other end went away
// first (the end of a pipe, or EIO on a pseudo-terminal whose program has gone).
inline bool readFor(int fd, std::chrono::milliseconds d,
                    const std::function<void(std::string_view)>& got) {
    const auto end = std::chrono::steady_clock::now() + d;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        got(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    return true;
}

// A child that must not outlive the test that started it, however the test ends.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0 && waitFor(pid, std::chrono::milliseconds(0)) < 0) {
            kill(pid, SIGKILL);
            waitFor(pid, std::chrono::seconds(5));
        }
    }
};

struct CommandResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;  // what it wrote
};

// A shell command line run to its end: its exit status and its standard output (with
// `withErrors`, its standard error too, and no standard input).
inline CommandResult runShell(const std::string& command, bool withErrors) {
    const std::string cmd = withErrors ? command + " 2>&1 </dev/null" : command;
    CommandResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

// A shell command line, with no standard input: its status, and its output and errors together.
inline CommandResult shell(const std::string& command) {
    return runShell(command, true);
}

// A shell command line's standard output alone.
inline std::string output(const std::string& command) {
    return runShell(command, false).out;
}

// Whether `program` is on the PATH.
inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t begin = 0; begin <= dirs.size();) {
        std::size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(begin, end - begin) + "/" + program).c_str(), X_OK) == 0)
            return true;
        begin = end + 1;
    }
    return false;
}

#ifdef ZARN2_BINARY
// `zarn2 ARGS`, with no standard input and `env` (VAR=value ...) added to the environment. A run
// that has not ended after a minute is stopped (status 124).
inline CommandResult zarn2(const std::string& args, const std::string& env = "") {
    return shell("env " + env + " timeout 60 " + std::string(ZARN2_BINARY) + " " + args);
}

struct ChildResult {
    bool hung = false;  // still running at the time limit (then killed)
    int status = -1;    // the exit status, -1 when it did not exit
    int signal = 0;     // the signal that ended it, 0 when none did
    std::string out;    // standard output and standard error together
};

// The zarn2 binary as a child process set up the hostile way: descriptors closed, limits set,
// signals ignored, and a time limit after which it counts as hung and is killed.
class Child {
  public:
    // Starts `zarn2 ARGS` with standard input from /dev/null; `prepare` runs in the child just
    // before the program starts (it may close descriptors, set limits, change signal actions).
    explicit Child(const std::vector<std::string>& args,
                   const std::function<void()>& prepare = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> command{ZARN2_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        pid_ = spawn(command, {}, {}, {}, [&] {
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            if (prepare) prepare();
        });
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
#endif

}  // namespace testing_support
