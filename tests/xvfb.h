// A private X server (Xvfb) for driving the window in tests and benchmarks.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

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

// Starts `args` as a child process with `env` added to the environment; returns its pid.
inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   const std::string& dir = {}) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Waits at most `limit` for the child to end; its exit status, or -1 when it is still running.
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

class Xvfb {
  public:
    // Starts a server on the first free display from :90; running() says whether it came up.
    Xvfb() {
        if (!onPath("Xvfb")) return;
        for (int n = 90; n < 110 && pid_ < 0; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string d = ":" + std::to_string(n);
            const pid_t pid =
                spawn({"Xvfb", d, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) {
                if (waitFor(pid, std::chrono::milliseconds(10)) >= 0) break;  // it gave up
            }
            if (std::filesystem::exists(socket)) {
                pid_ = pid;
                display_ = d;
            } else {
                kill(pid, SIGTERM);
                waitFor(pid, std::chrono::seconds(5));
            }
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitFor(pid_, std::chrono::seconds(5));
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testing_support
