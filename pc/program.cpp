/*
 * Ends a program by exception and turns each ending it handles into an Outcome. Halt and RunError
 * throw ProgramHalt from any depth; runProgram catches it, as well as exhausted input and a failed
 * allocation.
 */
#include "pc/program.h"

#include <cerrno>
#include <new>

#include "pc/halt.h"
#include "pc/machine.h"

namespace pc {

namespace {

// The run time's message for an error code.
std::string runErrorMessage(int code) {
    switch (code) {
        case 2:
            return "file not found";
        case 6:
            return "invalid file handle";
        case 101:
            return "disk write error";
        case 102:
            return "file not assigned";
        case 105:
            return "file not open for output";
        case 160:
            return "device write fault";
        case 203:
            return "heap overflow";
        default:
            return "error";
    }
}

}  // namespace

void Halt(int code) {
    throw ProgramHalt{code, {}};
}

void RunError(int code) {
    throw ProgramHalt{code, runErrorReport(code)};
}

std::string runErrorReport(int code) {
    return "Runtime error " + std::to_string(code) + ": " + runErrorMessage(code);
}

// An errno not listed becomes 160, so the result is never 0, which failDevice takes to mean that
// no failure is recorded yet.
int ioErrorFromErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 101;
        case EBADF:
            return 6;
        default:
            return 160;
    }
}

Outcome runProgram(Machine& m, Host& host, const std::function<void()>& program) {
    constexpr int kHeapOverflow = 203;
    // Set before the program starts, because a polled status port waits through `m.host`.
    m.host = &host;
    MachineScope scope(m);
    // A program that simply returns leaves the defaults: status 0 and an empty report.
    Outcome outcome;
    try {
        program();
    } catch (const ProgramHalt& h) {
        outcome.status = h.code;
        outcome.report = h.report;
    } catch (const InputExhausted& e) {
        // The status stays 0 here, so only this flag tells the ending from a normal one.
        outcome.inputExhausted = true;
        outcome.report = e.reason;
    } catch (const std::bad_alloc&) {
        outcome.status = kHeapOverflow;
        outcome.report = runErrorReport(kHeapOverflow);
    }
    m.host = nullptr;
    return outcome;
}

}  // namespace pc
