// A failing output device ends the game with the run-time error report, never a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "child_process.h"

namespace {

enum class Stdout { Closed, FullDisk, BrokenPipe };

struct Ended {
    bool hung = false;
    int status = -1;
    std::string stderrText;
};

// Runs the headless player with its transcript on a standard output that fails as `how` says.
Ended runWithFailingStdout(Stdout how) {
    // Generous for a loaded machine or a sanitizer build: a working run takes milliseconds.
    constexpr auto kLimit = std::chrono::seconds(30);
    int err[2], out[2];
    if (pipe(err) != 0 || pipe(out) != 0) return {};
    if (how == Stdout::BrokenPipe) close(out[0]);  // nobody will ever read what is written
    const pid_t child = testing_support::spawn(
        {ZARN2_BINARY, "--headless", "--keys", "{Enter}{Enter}{Enter}", "--transcript", "-"}, {},
        {}, {}, [&] {
            dup2(err[1], STDERR_FILENO);
            if (how == Stdout::Closed) close(STDOUT_FILENO);
            if (how == Stdout::FullDisk) dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
            if (how == Stdout::BrokenPipe) dup2(out[1], STDOUT_FILENO);
        });
    close(err[1]);
    close(out[1]);
    if (how != Stdout::BrokenPipe) close(out[0]);
    Ended e;
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    char buf[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{err[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
            e.hung = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t n = read(err[0], buf, sizeof buf);
        if (n <= 0) break;
        e.stderrText.append(buf, static_cast<std::size_t>(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) e.status = WEXITSTATUS(status);
    return e;
}

}  // namespace

TEST(Faults, AFailingStandardOutputEndsWithTheRunTimeErrorAndItsNumber) {
    struct Case {
        Stdout how;
        int status;
        const char* report;
    };
    for (const Case& c :
         {Case{Stdout::Closed, 6, "Runtime error 6: invalid file handle\n"},
          Case{Stdout::FullDisk, 101, "Runtime error 101: disk write error\n"},
          Case{Stdout::BrokenPipe, 160, "Runtime error 160: device write fault\n"}}) {
        const Ended e = runWithFailingStdout(c.how);
        EXPECT_FALSE(e.hung) << c.report;
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.stderrText, c.report);
    }
}
