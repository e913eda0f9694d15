// Checks the run time makes around every console and DOS call.
#pragma once

namespace pc {

struct Machine;

// Ctrl-Break seen: print "^C" and a line end, end the program with exit code 255.
void checkBreak(Machine& m);
// A device behind the console or the standard output failed: end with the run-time error.
void ioCheck(Machine& m);

}  // namespace pc
