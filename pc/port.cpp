/*
 * Queues typed keys as bytes for the program to read, and records Ctrl-Break, elapsed time and
 * device failure in the machine. Capacity is counted in keys, not bytes, so both typing calls walk
 * the queue before they append.
 */
#include "pc/port.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

namespace {

// The keys waiting: an extended key (0 and its scan code) is one key of the buffer.
int keysWaiting(const Machine& m) {
    int keys = 0;
    // A 0 with nothing after it counts as a key by itself; the bytes 65, 0, 72 make two keys.
    for (std::size_t i = 0; i < m.keys.size(); ++i, ++keys)
        if (m.keys[i] == 0 && i + 1 < m.keys.size()) ++i;
    return keys;
}

}  // namespace

bool typeKey(Machine& m, std::uint8_t character) {
    if (keysWaiting(m) >= kKeyBufferKeys) return false;
    m.keys.push_back(character);
    return true;
}

bool typeExtendedKey(Machine& m, std::uint8_t scanCode) {
    if (keysWaiting(m) >= kKeyBufferKeys) return false;
    m.keys.push_back(0);
    m.keys.push_back(scanCode);
    return true;
}

bool typeKeys(Machine& m, std::span<const std::uint8_t> bytes) {
    bool all = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool extended = bytes[i] == 0 && i + 1 < bytes.size();
        // The call stands before `&& all`, so keys after a lost one are still tried.
        all = (extended ? typeExtendedKey(m, bytes[++i]) : typeKey(m, bytes[i])) && all;
    }
    return all;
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
