// Runs the zarn2 binary as a shell would, for tests of its command line.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct CommandResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;  // standard output and standard error together
};

// A shell command line, with no standard input.
inline CommandResult shell(const std::string& command) {
    const std::string cmd = command + " 2>&1 </dev/null";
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

#ifdef ZARN2_BINARY
// `zarn2 ARGS`, with no standard input and `env` (VAR=value ...) added to the environment. A run
// that has not ended after a minute is stopped (status 124).
inline CommandResult zarn2(const std::string& args, const std::string& env = "") {
    return shell("env " + env + " timeout 60 " + std::string(ZARN2_BINARY) + " " + args);
}
#endif

}  // namespace testing_support
