// How a program's end travels from the call that ends it up to runProgram.
#pragma once

#include <string>

namespace pc {

struct ProgramHalt {
    int code = 0;
    std::string report;  // the run time's one-line error report, empty for a plain Halt
};

}  // namespace pc
