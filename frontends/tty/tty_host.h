// A person's front-end in a terminal: the real-time clock, keys from the terminal, the signals of
// a session, and the ways a session ends. The terminal and plain front-ends differ only in what
// they show.
#pragma once

#include <string>

#include "frontends/realtime_host.h"
#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty.h"

namespace frontends::tty {

class TtyHost : public RealTimeHost {
  public:
    explicit TtyHost(Tty& tty) : tty_(tty) {}

    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override;

    // Bytes that came before the game started (while the terminal was asked questions): typed
    // keys among the terminal's answers, delivered when the game first looks.
    void typedAhead(std::string bytes) { typedAhead_ = std::move(bytes); }

    // The signal that ended the run (SIGTERM), to be raised again once the terminal is back;
    // 0 when none did.
    int terminatingSignal() const { return terminatingSignal_; }

  protected:
    void pumpEvents(pc::Machine& m, pc::Nanos timeout) override;
    // The terminal changed its size, or came back after a suspend: the next frame draws anew.
    virtual void onResize() {}
    // Sends output; a failed write is remembered and reported to the game at its next write
    // (see noteWriteError).
    void send(std::string_view bytes) { tty_.send(bytes); }
    void noteWriteError(pc::Machine& m) const;

    Tty& tty_;

  private:
    void deliver(pc::Machine& m, const std::vector<Key>& keys);
    void onSignal(pc::Machine& m, int signo);
    void suspend();

    KeyDecoder decoder_;
    std::string typedAhead_;
    bool endOfInput_ = false;
    bool wantsKey_ = false;  // the game waits for a key, not just for time
    int terminatingSignal_ = 0;
};

// The exit status of a person's session: 4 when its input ended or hung up.
inline constexpr int kInputEnded = 4;

}  // namespace frontends::tty
