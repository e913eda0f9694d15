#include "frontends/tty/tty_host.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "frontends/tty/esc_delay.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends::tty {

TtyHost::TtyHost(Tty& tty) : tty_(tty) {
    const std::optional<pc::Nanos> given = escDelay(std::getenv("ESCDELAY"));
    escDelayGiven_ = given.has_value();
    if (given)
        decoder_.setEscTimeout(*given);
    else if (remoteSession())
        decoder_.setEscTimeout(kRemoteEscTimeout);
}

void TtyHost::linkMeasured(pc::Nanos roundTrip) {
    if (!escDelayGiven_ && roundTrip >= kRemoteRoundTrip)
        decoder_.setEscTimeout(std::max(decoder_.escTimeout(), kRemoteEscTimeout));
}

void TtyHost::noteWriteError(pc::Machine& m) const {
    // The game's next write is the one that fails, as with a real device.
    if (tty_.writeError() != 0 && m.ioError == 0)
        m.ioError = pc::ioErrorFromErrno(tty_.writeError());
}

void TtyHost::waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    wantsKey_ = wakeOnKey;
    RealTimeHost::waitUntil(m, deadline, wakeOnKey);
    noteWriteError(m);
}

void TtyHost::deliver(pc::Machine& m, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        if (k.ctrlBreak)
            m.breakPending = true;
        else if (k.suspend)
            suspend();
        else if (k.deviceAttributes)
            onDeviceAttributes(m);
        else
            m.keys.insert(m.keys.end(), k.bytes.begin(), k.bytes.end());
    }
}

void TtyHost::suspend() {
    // The shell gets its terminal back as it was, and we take it again when continued.
    tty_.restore();
    kill(getpid(), SIGSTOP);
    tty_.resume();
    onResize();
}

void TtyHost::onSignal(pc::Machine& m, int signo) {
    switch (signo) {
        case SIGINT:
            m.breakPending = true;
            break;
        case SIGTERM:
            terminatingSignal_ = SIGTERM;
            throw pc::InputExhausted{"terminated"};
        case SIGHUP:
            throw pc::InputExhausted{"hang-up"};
        case SIGTSTP:
            suspend();
            break;
        case SIGCONT:
            tty_.resume();
            onResize();
            break;
        case SIGWINCH:
            onResize();
            break;
        default:
            break;
    }
}

void TtyHost::pumpEvents(pc::Machine& m, pc::Nanos timeout) {
    // The end of input ends the program when the game wants a key that will never come.
    auto endIfWanted = [&] {
        if (wantsKey_ && m.keys.empty() && !m.breakPending)
            throw pc::InputExhausted{"end of input"};
    };
    if (endOfInput_) endIfWanted();
    if (!typedAhead_.empty()) deliver(m, decoder_.feed(std::exchange(typedAhead_, {}), realNow()));
    const pc::Nanos escDue = decoder_.deadline();
    const pc::Nanos now = realNow();
    if (escDue != pc::kForever) timeout = std::min(timeout, std::max<pc::Nanos>(0, escDue - now));
    const Events e = tty_.wait(timeout);
    noteWriteError(m);
    for (int s : e.signals) onSignal(m, s);
    const pc::Nanos arrived = realNow();
    if (!e.input.empty()) deliver(m, decoder_.feed(e.input, arrived));
    if (e.endOfInput) {
        // Keys typed before the end still count; the end comes when the game wants more.
        deliver(m, decoder_.expire(pc::kForever));
        endOfInput_ = true;
        endIfWanted();
        return;
    }
    deliver(m, decoder_.expire(arrived));
}

}  // namespace frontends::tty
