// A test relay between a program on a pseudo-terminal and a reader at the far end of a link, as a
// remote shell session is: the relay reads the program's output into a buffer as long as it has
// room (a remote shell's channel window), sends it at the link's rate, and it arrives a latency
// later; what the reader types travels back with the latency, cut into packets that arrive
// apart. Everything runs in the caller's thread, in runUntil().
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "tests/relay/reader_screen.h"

namespace relay {

struct Link {
    double bitsPerSecond = 0;              // 0: no limit
    pc::Nanos latency = 0;                 // one way
    std::size_t buffer = 2 * 1024 * 1024;  // bytes read from the program but not yet delivered
    // Packet splits of what the reader sends (keys and answers): with `split`, each write of two
    // bytes or more is cut in two at a random place, the second piece arriving `splitGapMin` to
    // `splitGapMax` after the first (and what follows behind it, in order).
    bool split = false;
    pc::Nanos splitGapMin = 0;
    pc::Nanos splitGapMax = 0;
    std::uint32_t seed = 1;
};

// Real time, monotonic.
pc::Nanos now();

class Relay {
  public:
    // Starts `child` on a new pseudo-terminal of `columns` x `rows`; it runs in the child
    // process and must not return (exec or _exit).
    Relay(const Link& link, const std::function<void()>& child, int columns = 80, int rows = 25);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // The reader types `bytes` now.
    void type(std::string_view bytes);
    // Runs the link until `done` holds (checked after every delivery) or `limit` has passed;
    // returns whether it held.
    bool runUntil(const std::function<bool()>& done, pc::Nanos limit);
    // Runs the link for `duration`.
    void runFor(pc::Nanos duration) {
        runUntil([] { return false; }, duration);
    }

    ReaderScreen& screen() { return screen_; }
    // Bytes of output delivered to the reader so far, and those on their way (buffered or on
    // the wire).
    std::size_t delivered() const { return delivered_; }
    std::size_t inFlight() const { return waiting() + onWire_; }
    // When the link began to send (0 before): no byte arrives sooner than a latency and its
    // share of the rate after it.
    pc::Nanos linkStart() const { return linkStart_; }

  private:
    struct Packet {
        pc::Nanos arrives;
        std::string bytes;
    };
    // Whether the program has ended (and is reaped).
    bool ended();
    void send(std::string_view bytes, pc::Nanos at);
    void step(pc::Nanos t);
    pc::Nanos nextEvent(pc::Nanos t) const;
    std::size_t waiting() const { return buffered_.size() - taken_; }

    Link link_;
    ReaderScreen screen_;
    pid_t pid_ = -1;
    int master_ = -1;
    bool programEnded_ = false;
    int waitStatus_ = -1;
    std::string buffered_;  // read from the program; from taken_ on waiting for the link
    std::size_t taken_ = 0;
    pc::Nanos linkFreeAt_ = 0;  // when the link has sent what it has taken so far
    pc::Nanos linkStart_ = 0;
    std::deque<Packet> down_;  // on the wire to the reader
    std::size_t onWire_ = 0;   // bytes in down_
    std::deque<Packet> up_;    // on the wire to the program
    std::size_t delivered_ = 0;
    std::mt19937 random_;
};

}  // namespace relay
