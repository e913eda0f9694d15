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
    explicit TtyHost(Tty& tty);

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
    // The terminal answered the device attributes question (it has shown all before it).
    virtual void onDeviceAttributes(pc::Machine&) {}
    // Sends output; a failed write is remembered and reported to the game at its next write
    // (see noteWriteError).
    void send(std::string_view bytes) { tty_.send(bytes); }
    void noteWriteError(pc::Machine& m) const;
    // The terminal answered a question after `roundTrip`: a slow answer means a network between
    // us, whose packets a key's bytes may straddle, and Esc waits longer for them (unless
    // ESCDELAY says how long).
    void linkMeasured(pc::Nanos roundTrip);
    // Whether the terminal owes us an answer (see KeyDecoder::setAnswerExpected).
    void expectAnswer(bool expected) { decoder_.setAnswerExpected(expected); }

    Tty& tty_;

  private:
    void deliver(pc::Machine& m, const std::vector<Key>& keys);
    void onSignal(pc::Machine& m, int signo);
    void suspend();

    KeyDecoder decoder_;
    bool escDelayGiven_ = false;
    std::string typedAhead_;
    bool endOfInput_ = false;
    bool wantsKey_ = false;  // the game waits for a key, not just for time
    int terminatingSignal_ = 0;
};

// The exit status of a person's session: 4 when its input ended or hung up.
inline constexpr int kInputEnded = 4;

}  // namespace frontends::tty
