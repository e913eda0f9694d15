/*
 * Turns a pending break or device error into the program's end; the break flag is cleared before
 * ^C is echoed.
 */
#include "pc/io_check.h"

#include "pc/machine.h"
#include "pc/program.h"
#include "pc/teletype.h"

namespace pc {

void checkBreak(Machine& m) {
    if (!m.breakPending) return;
    m.breakPending = false;
    for (char c : {'^', 'C', '\r', '\n'})
        teletype(m, static_cast<std::uint8_t>(c), m.textAttr, false);
    Halt(255);
}

void ioCheck(Machine& m) {
    if (m.ioError != 0) RunError(m.ioError);
}

}  // namespace pc
