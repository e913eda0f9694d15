// The keys of a person's session in a terminal: bytes decoded into PC keys, the signals of a
// session, and the ways a session ends. The terminal and plain front-ends share it and differ
// only in their presenter.
#pragma once

#include <functional>
#include <string>

#include "frontends/common/realtime_clock.h"
#include "frontends/tty/key_decoder.h"
#include "frontends/tty/tty.h"

namespace frontends::tty {

class TtyInput : public InputSource {
  public:
    // `screen` is told when the terminal was resized or given back after a suspend.
    TtyInput(Tty& tty, Presenter& screen) : tty_(tty), screen_(screen) {}

    void pump(pc::Machine& m, pc::Nanos timeout) override;
    bool ended() const override { return endOfInput_; }

    // While `held` says so (the terminal is too small to show the game), the game waits: the
    // screen is shown as it is, and what is typed meanwhile was typed blind and is dropped;
    // Ctrl-Break still counts.
    void holdWhile(std::function<bool()> held) { held_ = std::move(held); }

    // The signal that ended the run (SIGTERM), to be raised again once the terminal is back;
    // 0 when none did.
    int terminatingSignal() const { return terminatingSignal_; }

  private:
    void pumpOnce(pc::Machine& m, pc::Nanos timeout);
    void deliver(pc::Machine& m, const std::vector<Key>& keys);
    void onSignal(pc::Machine& m, int signo);
    void suspend();

    Tty& tty_;
    Presenter& screen_;
    KeyDecoder decoder_;
    bool endOfInput_ = false;
    std::function<bool()> held_;
    bool blind_ = false;
    int terminatingSignal_ = 0;
};

}  // namespace frontends::tty
