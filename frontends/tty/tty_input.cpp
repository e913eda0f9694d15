#include "frontends/tty/tty_input.h"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "frontends/common/exit_status.h"
#include "frontends/tty/esc_delay.h"
#include "frontends/tty/tty_stage.h"
#include "pc/halt.h"
#include "pc/port.h"
#include "pc/program.h"

namespace frontends::tty {

namespace {
constexpr std::uint8_t kTab = 9;
}

TtyInput::TtyInput(Tty& tty, Presenter& screen) : tty_(tty), screen_(screen) {
    const std::optional<pc::Nanos> given = escDelay(std::getenv("ESCDELAY"));
    escDelayGiven_ = given.has_value();
    if (given)
        decoder_.setEscTimeout(*given);
    else if (remoteSession())
        decoder_.setEscTimeout(kRemoteEscTimeout);
    if (const std::optional<EightBitSet> set = localeEightBit()) decoder_.setEightBit(*set);
}

void TtyInput::linkMeasured(pc::Nanos roundTrip) {
    if (!escDelayGiven_ && roundTrip >= kRemoteRoundTrip)
        decoder_.setEscTimeout(std::max(decoder_.escTimeout(), kRemoteEscTimeout));
}

void TtyInput::settle() {
    if (terminatingSignal_ != 0) return;
    const pc::Nanos end = steadyNow() + kSettleLimit;
    for (pc::Nanos now = steadyNow(); owed_ > 0 && !endOfInput_ && now < end; now = steadyNow()) {
        const Events e = tty_.wait(end - now);
        if (!e.signals.empty() || e.endOfInput) return;
        for (const Key& k : decoder_.feed(e.input, now))
            if (k.deviceAttributes) --owed_;
    }
}

void TtyInput::deliver(pc::Port& port, const std::vector<Key>& keys, pc::Nanos arrived) {
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const Key& k = *it;
        // Tab (and Ctrl+I, the same byte) is the fast-forward key, never the game's.
        if (k.bytes.size() == 1 && k.bytes[0] == kTab)
            fastForwardPressed(arrived);
        else if (k.ctrlBreak)
            pressBreak(port);
        else if (k.suspend)
            suspend();
        else if (k.deviceAttributes)
            answered_(port.machine());  // which tells us what is owed now
        else if (k.bytes.size() == 1 && k.bytes[0] == kRepeatLetter - 64 &&
                 screen_.repeat(port.machine()))
            continue;
        else if ((k.bytes.size() == 1 && k.bytes[0] < 32 &&
                  chord(static_cast<char>(k.bytes[0] + 64))) ||
                 (!blind_ && type(port, k.bytes))) {
            // What was typed after a load or an undo belongs to the game it brings back; what
            // was typed after a key that `type` took waits for the next pump too.
            afterChord_.insert(afterChord_.end(), std::next(it), keys.end());
            afterChordArrived_ = arrived;
            return;
        }
    }
}

void TtyInput::suspend() {
    // The shell gets its terminal back as it was, and we take it again when continued. SIGTSTP
    // with its default action stops us where a shell's job control can continue us; where none
    // can (a session of our own: xterm -e, ssh -t) the kernel discards it and the game goes on.
    tty_.restore();
    struct sigaction ours {
    }, stop{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    tty_.resume();
    screen_.invalidate();
}

bool TtyInput::onSignal(int signo) {
    switch (signo) {
        case SIGINT:
            return true;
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
            screen_.invalidate();
            break;
        case SIGWINCH:
            screen_.invalidate();
            break;
        default:
            // Any other signal the terminal passes on ends the game by its default action.
            terminatingSignal_ = signo;
            const char* name = sigabbrev_np(signo);  // none for the real-time signals
            throw pc::InputExhausted{name ? std::string("ended by SIG") + name
                                          : "ended by signal " + std::to_string(signo)};
    }
    return false;
}

void TtyInput::lookForEnd() {
    const Events e = tty_.wait(0);
    for (int s : e.signals)
        if (onSignal(s)) throw pc::ProgramHalt{kCtrlBreak, {}};
    const pc::Nanos arrived = steadyNow();
    std::vector<Key> keys = decoder_.feed(e.input, arrived);
    if (e.endOfInput) {
        const std::vector<Key> rest = decoder_.expire(pc::kForever);
        keys.insert(keys.end(), rest.begin(), rest.end());
        endOfInput_ = true;
    }
    if (!menuOpen() &&
        std::any_of(keys.begin(), keys.end(), [](const Key& k) { return k.ctrlBreak; }))
        throw pc::ProgramHalt{kCtrlBreak, {}};
    if (keys.empty()) return;
    if (afterChord_.empty()) afterChordArrived_ = arrived;
    afterChord_.insert(afterChord_.end(), keys.begin(), keys.end());
}

void TtyInput::pump(pc::Port& port, pc::Nanos timeout) {
    if (!afterChord_.empty()) {
        deliver(port, std::exchange(afterChord_, {}), afterChordArrived_);
        return;
    }
    const pc::Nanos escDue = decoder_.deadline();
    const pc::Nanos now = steadyNow();
    if (escDue != pc::kForever) timeout = std::min(timeout, std::max<pc::Nanos>(0, escDue - now));
    const Events e = tty_.wait(timeout);
    for (int s : e.signals)
        if (onSignal(s)) port.pressBreak();
    const pc::Nanos arrived = steadyNow();
    if (!e.input.empty()) deliver(port, decoder_.feed(e.input, arrived), arrived);
    if (e.endOfInput) {
        // Keys typed before the end still count.
        deliver(port, decoder_.expire(pc::kForever), arrived);
        endOfInput_ = true;
        return;
    }
    deliver(port, decoder_.expire(arrived), arrived);
}

}  // namespace frontends::tty
