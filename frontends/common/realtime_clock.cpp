#include "frontends/common/realtime_clock.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "lang/catalogue.h"
#include "pc/port.h"
#include "pc/program.h"

namespace frontends {

pc::Nanos steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

pc::Nanos Presenter::nextIdleChange(const pc::Machine& m, pc::Nanos at) const {
    const pc::Nanos period = kIdleFrames * m.timing().frameNanos();
    return (at / period + 1) * period;
}

bool InputSource::type(pc::Port& port, std::span<const std::uint8_t> bytes) {
    if (menuOpen_) {
        if (!bytes.empty()) menuKeys_.emplace_back(bytes.begin(), bytes.end());
        return false;
    }
    if (bytes.size() == 2 && bytes[0] == 0 && bytes[1] == menu::kScanF1 && asked_) {
        asked_(keylog::Ask::Menu);
        return true;
    }
    port.typeKeys(bytes);
    return false;
}

std::string speedLine(int rate) {
    if (rate == 1) return lang::message("zase normalni rychlost");
    return lang::message("rychle vpred %sx", {std::to_string(rate)});
}

void InputSource::pressBreak(pc::Port& port) {
    if (menuOpen_)
        menuKeys_.push_back({menu::kEsc});
    else
        port.pressBreak();
}

void RealTimeClock::showMenu(const pc::Machine& m, const menu::View* view) {
    if (!view && !std::exchange(menuShown_, false)) return;
    menuShown_ = view != nullptr;
    input_.routeToMenu(view != nullptr);
    presenter_.showMenu(view);
    presenter_.present(m, m.now);
    if (!view) resync(m);  // the time the menu was open never reaches the game
}

std::vector<keylog::MenuKey> RealTimeClock::menuKeys(pc::Port& port) {
    if (!presenter_.drawsMenu()) return {{menu::kEsc}};
    return waitForHeldKeys(port);
}

std::vector<keylog::MenuKey> RealTimeClock::waitForHeldKeys(pc::Port& port) {
    const pc::Machine& m = port.machine();
    // The notices still come and go while the menu (or a paused replay) waits.
    constexpr pc::Nanos kWait = 250 * pc::kMilli;
    if (input_.ended()) throw pc::InputExhausted{"end of input"};
    input_.pump(port, kWait);
    noteWriteError(port);
    presenter_.present(m, m.now);
    return input_.takeMenuKeys();
}

void RealTimeClock::loading(const std::string& line) {
    presenter_.loading(line);
    input_.lookForEnd();
    // The input ended with none of it kept for the game, which would end at its next key wait.
    if (input_.ended()) throw pc::InputExhausted{"end of input"};
}

void RealTimeClock::present(const pc::Machine& m, pc::Nanos real, pc::Nanos period, bool idle) {
    presenter_.present(m, emulatedAt(real));
    // At a key wait the picture changes only as the cursor or the characters blink, if at all:
    // the next frame is the blink's.
    nextPresent_ = idle ? toReal(presenter_.nextIdleChange(m, emulatedAt(real)))
                        : std::max(nextPresent_ + period, real + period / 2);
}

void RealTimeClock::followSpeed(pc::Nanos real) {
    const int base = watching_ ? watched_ : 1;
    const int rate = input_.fastForwarding(real) ? std::max(fastForward_, base) : base;
    if (rate == rate_) return;
    const pc::Nanos emulated = emulatedAt(real);
    rate_ = rate;
    anchor(real, emulated);
    presenter_.showSpeed(rate);
    nextPresent_ = real;  // shown at once, also at a key wait
}

void RealTimeClock::noteWriteError(pc::Port& port) const {
    if (const int err = presenter_.writeError(); err != 0) port.failDevice(err);
}

void RealTimeClock::onKeyRead(pc::Port& port) {
    answerPending_ = true;
    presenter_.keyRead(port.machine());
    noteWriteError(port);
}

void RealTimeClock::waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    const pc::Machine& m = port.machine();
    if (wakeOnKey && !pc::inputWaiting(m)) presenter_.keyWanted(m, deadline != pc::kForever);
    pc::Nanos real = realNow_();
    if (!started_) {
        started_ = true;
        anchor(real, m.now);
        nextPresent_ = real;
    }
    // Slower than the emulated PC (a loaded machine, a sanitizer build, a fast-forward faster
    // than the machine can go): let emulated time slip rather than rush later waits to catch up.
    if (real - toReal(m.now) > kMaxLag) anchor(real, m.now);
    const pc::Nanos frame = m.timing().frameNanos();
    // A wait that blocks (a key wait, a delay, the retrace) comes when the game has finished
    // drawing; a frame offered in the middle of its work (a charge crossing a frame boundary, a
    // poll for a key) may show a half-drawn screen. So a frame is shown at the first blocking
    // wait once it is due, and in the middle of work only a quarter of a frame later, as an
    // animation that never waits needs. The answer to a key read shows at the first blocking
    // wait after it, at once.
    const bool blocks = (wakeOnKey && deadline == pc::kForever) || deadline > m.now;
    const pc::Nanos grace = blocks ? 0 : frame / 4;
    const bool idle = wakeOnKey && deadline == pc::kForever;
    const pc::Nanos period = frame;
    // Out of a key wait where nothing blinked: frames fall due again from now on.
    if (!idle && nextPresent_ == pc::kForever) nextPresent_ = realNow_();
    for (;;) {
        real = realNow_();
        followSpeed(real);
        if (blocks && answerPending_) {
            // The answer to a key, complete: shown at once, not at the next frame's time.
            answerPending_ = false;
            present(m, real, period, idle);
        } else if (nextPresent_ != pc::kForever && real >= nextPresent_ + grace) {
            present(m, real, period, idle);
        }
        if (wakeOnKey && pc::inputWaiting(m)) {
            port.runTo(std::min(deadline, emulatedAt(real)));
            break;
        }
        const pc::Nanos due = toReal(deadline);
        if (real >= due) {
            port.runTo(deadline);
            break;
        }
        // Keys typed before the end still count; the end comes when the game wants more.
        if (wakeOnKey && input_.ended()) throw pc::InputExhausted{"end of input"};
        // A fast-forward key that shows no key-up is let go when its repeats stop coming.
        const pc::Nanos heldUntil = input_.fastForwardUntil();
        const pc::Nanos wake =
            std::min({due, nextPresent_ == pc::kForever ? pc::kForever : nextPresent_ + grace,
                      heldUntil > real ? heldUntil : pc::kForever});
        // While the player thinks, the session's work goes on a slice at a time, with a look
        // for keys between slices.
        const bool working = idle && idleWork(m);
        input_.pump(port, working ? 0 : wake == pc::kForever ? pc::kForever : wake - real);
        noteWriteError(port);
        if (interrupted_ && interrupted_()) {
            port.runTo(std::min(deadline, emulatedAt(realNow_())));
            break;
        }
    }
    noteWriteError(port);
}

}  // namespace frontends
