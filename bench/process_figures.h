// What a benchmark reads of another process from /proc: its CPU time, its wake-ups, its peak
// memory; and ending it. And its own CPU time.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/child_process.h"

namespace bench {

// The CPU time of a process, all its threads, in nanoseconds (the scheduler's own count).
inline long long cpuNanos(pid_t pid) {
    long long total = 0;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        in >> ns;
        total += ns;
    }
    return total;
}

// How often a thread of the process was put on a CPU again after it slept or was preempted: the
// context switches of all its threads, or of its main thread alone.
inline long long wakeups(pid_t pid, bool mainThreadOnly = false) {
    long long total = 0;
    std::error_code ec;
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    auto add = [&](const std::filesystem::path& status) {
        std::ifstream in(status);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("voluntary_ctxt_switches:") ||
                line.starts_with("nonvoluntary_ctxt_switches:"))
                total += std::stoll(line.substr(line.find(':') + 1));
    };
    if (mainThreadOnly) {
        add(proc / "task" / std::to_string(pid) / "status");
        return total;
    }
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", ec))
        add(task.path() / "status");
    return total;
}

// The process's peak resident memory (VmHWM), in MiB.
inline double peakMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return -1;
}

// The CPU time this process has used so far, all its threads, user and system, in seconds.
inline double ownCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline void stop(pid_t pid) {
    using namespace std::chrono_literals;
    kill(pid, SIGTERM);
    if (testing_support::waitFor(pid, 5s) < 0) {
        kill(pid, SIGKILL);
        testing_support::waitFor(pid, 5s);
    }
}

}  // namespace bench
