// Starting and ending a program on the emulated PC.
#pragma once

#include <functional>
#include <string>

#include "pc/host.h"

namespace pc {

struct Machine;

// Ends the program at once with `code` (unwinds to runProgram).
[[noreturn]] void Halt(int code);
// Ends the program with a run-time error: the report on stderr, `code` as exit status.
[[noreturn]] void RunError(int code);

// The front-end has no more keys to give and the game wants one: the run ends (exit status 3
// in the headless player, see frontends).
struct InputExhausted {
    std::string reason;
};

struct Outcome {
    int status = 0;
    bool inputExhausted = false;  // the run stopped because the front-end's input ended
    std::string report;           // a line for stderr: the run-time error, or why input ended
};

// Runs `program` on `m` driven by `host` until it halts, returns or the input ends. `program`
// may be any callable: the game's main procedure, or a test's scene with what it captured.
Outcome runProgram(Machine& m, Host& host, const std::function<void()>& program);

// The run time's one-line report of error `code`: "Runtime error 101: disk write error".
std::string runErrorReport(int code);

// The I/O error number for a failed write to a host device (from errno).
int ioErrorFromErrno(int err);

}  // namespace pc
