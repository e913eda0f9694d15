#include "pc/port.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

void typeKey(Machine& m, std::span<const std::uint8_t> bytes) {
    m.keys.insert(m.keys.end(), bytes.begin(), bytes.end());
}

void pressBreak(Machine& m) {
    m.breakPending = true;
}

bool inputWaiting(const Machine& m) {
    return !m.keys.empty() || m.breakPending;
}

void runTo(Machine& m, Nanos t) {
    m.now = std::max(m.now, t);
}

void failDevice(Machine& m, int err) {
    if (m.ioError == 0) m.ioError = ioErrorFromErrno(err);
}

}  // namespace pc
