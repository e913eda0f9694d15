#include "pc/port.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

namespace {

// The keys waiting: an extended key (0 and its scan code) is one key of the buffer.
int keysWaiting(const Machine& m) {
    int keys = 0;
    for (std::size_t i = 0; i < m.keys.size(); ++i, ++keys)
        if (m.keys[i] == 0 && i + 1 < m.keys.size()) ++i;
    return keys;
}

}  // namespace

bool typeKey(Machine& m, std::span<const std::uint8_t> bytes) {
    if (keysWaiting(m) >= kKeyBufferKeys) return false;
    m.keys.insert(m.keys.end(), bytes.begin(), bytes.end());
    return true;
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
