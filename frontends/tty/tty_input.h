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
    TtyInput(Tty& tty, Presenter& screen);

    void pump(pc::Port& port, pc::Nanos timeout) override;
    // The keys typed before the end still count, those kept for the next pump too.
    bool ended() const override { return endOfInput_ && afterChord_.empty(); }
    // The keys that came are kept for the next pump, as those behind a chord are.
    void lookForEnd() override;

    // While blind, typed keys are dropped (nobody can see what they would answer); Ctrl-Break
    // still counts.
    void setBlind(bool blind) { blind_ = blind; }

    // `answered` is called when the terminal answers the device attributes question (it has
    // then shown all we sent before the question).
    void onDeviceAttributes(std::function<void(const pc::Machine&)> answered) {
        answered_ = std::move(answered);
    }
    // How many answers the terminal owes us (see KeyDecoder::setAnswerExpected).
    void setAnswersOwed(std::size_t n) {
        owed_ = n;
        decoder_.setAnswerExpected(n > 0);
    }
    // The game has ended: the answers the terminal still owes are read and dropped, so that they
    // do not land on the shell's command line after us. At most kSettleLimit, and not at all
    // when a signal or the end of input ended the game.
    void settle();
    static constexpr pc::Nanos kSettleLimit = 500 * pc::kMilli;
    // The terminal answered a question after `roundTrip`: a slow answer means a network between
    // us, whose packets a key's bytes may straddle, and Esc waits longer for them (unless
    // ESCDELAY says how long).
    void linkMeasured(pc::Nanos roundTrip);

    // The signal that ended the run (SIGTERM), to be raised again once the terminal is back;
    // 0 when none did.
    int terminatingSignal() const { return terminatingSignal_; }

  private:
    // `arrived`: the real time they came at.
    void deliver(pc::Port& port, const std::vector<Key>& keys, pc::Nanos arrived);
    std::vector<Key> afterChord_;  // keys that came behind a chord or in a look, for the next pump
    pc::Nanos afterChordArrived_ = 0;
    // Acts on a signal, or ends the game by it (throws); true for SIGINT, the caller's Ctrl-Break.
    bool onSignal(int signo);
    void suspend();

    Tty& tty_;
    Presenter& screen_;
    KeyDecoder decoder_;
    bool escDelayGiven_ = false;
    std::size_t owed_ = 0;
    std::function<void(const pc::Machine&)> answered_ = [](const pc::Machine&) {};
    bool endOfInput_ = false;
    bool blind_ = false;
    int terminatingSignal_ = 0;
};

}  // namespace frontends::tty
