// The game's own figures: a whole scripted game headless, its memory, and on real time the
// start-up, the way from a key to its frame, and the pace of the palette rotation.
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/common/realtime_clock.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "game/zarn2.h"
#include "mcga/mcga.h"
#include "palette_rotation.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "pc/program.h"
#include "scenes/intro.h"
#include "tests/scene_keys.h"
#include "tests/whole_game.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kRetraceHz = 70.086;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

void row(const char* what, const std::string& figure, const std::string& against) {
    std::printf("%-44s %12s %s\n", what, figure.c_str(), against.c_str());
}

std::string fixed(double v, int decimals) {
    char s[32];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

using bench::Dac;
using bench::rotatedByOne;

// A front-end that shows nothing on real time: it types its keys one at a time, each once the game
// waits for a key again and the answer to the previous one was presented whole, and times from
// the key's arrival to that answer handed over. With `endAfter`, one more key comes that many
// seconds after the start.
// It is its own input source and presenter.
class TimingFrontEnd : public frontends::InputSource,
                       public frontends::Presenter,
                       public frontends::RealTimeClock {
  public:
    explicit TimingFrontEnd(std::string_view keys, double endAfter = -1)
        : RealTimeClock(*this, *this),
          keys_(frontends::parseKeys(keys).keys),
          endAfter_(endAfter) {}

    std::vector<double> keyToFrame;  // seconds, one per key whose answer changed the screen
    double firstFrame = -1;          // seconds from the start to the first frame with a picture
    int rotations = 0;               // palette rotation steps seen
    double firstRotation = 0, lastRotation = 0;

    // A rotation step is counted at the retrace wait after it: the waits in the middle of the
    // palette writes (the machine offering a frame) see half-rotated palettes.
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        if (deadline > m.now && deadline != pc::kForever && !wakeOnKey) {
            if (rotatedByOne(lastDac_, m.dac.rgb))
                (rotations++ == 0 ? firstRotation : lastRotation) = secondsSince(start_);
            lastDac_ = m.dac.rgb;
        }
        RealTimeClock::waitUntil(port, deadline, wakeOnKey);
    }

    void pump(pc::Port& port, pc::Nanos timeout) override {
        const pc::Machine& m = port.machine();
        constexpr double kNoEffect = 0.5;  // a key that changes nothing on the screen
        if (waiting_ && secondsSince(typedAt_) > kNoEffect) waiting_ = false;
        if (endAfter_ >= 0 && secondsSince(start_) > endAfter_) {
            endAfter_ = -1;
            port.typeKey(' ');
            return;
        }
        if (atKeyWait_ && !waiting_ && next_ < keys_.size() && !port.inputWaiting()) {
            const frontends::ScriptKey& k = keys_[next_++];
            port.typeKeys(k.bytes);
            typedAt_ = Clock::now();
            before_ = screen(m);
            complete_.clear();
            waiting_ = true;
            atKeyWait_ = false;
            return;
        }
        poll(nullptr, 0, static_cast<int>(std::max<pc::Nanos>(timeout / pc::kMilli, 1)));
    }

    // The game looks for the next key; when it waits for one, what the screen shows now is the
    // answer, complete.
    void keyWanted(const pc::Machine& m, bool poll) override {
        atKeyWait_ = true;
        if (poll || !waiting_ || !complete_.empty()) return;
        complete_ = screen(m);
        if (complete_ == before_) waiting_ = false;  // nothing to see
    }

    void present(const pc::Machine& m, pc::Nanos) override {
        if (firstFrame < 0 && showsSomething(m)) firstFrame = secondsSince(start_);
        if (waiting_ && !complete_.empty() && screen(m) == complete_) {
            keyToFrame.push_back(secondsSince(typedAt_));
            waiting_ = false;
        }
    }

  private:
    static bool showsSomething(const pc::Machine& m) {
        auto lit = [](std::uint8_t b) { return b != 0; };
        if (m.mode == pc::kModeGraphics)
            return std::any_of(m.graphicsMemory.begin(), m.graphicsMemory.end(), lit);
        for (int i = 0; i < pc::kTextCells; ++i)
            if (m.textChar(i) != ' ' && m.textChar(i) != 0) return true;
        return false;
    }
    static std::string screen(const pc::Machine& m) {
        std::string s(m.textMemory.begin(), m.textMemory.end());
        s.append(m.graphicsText.begin(), m.graphicsText.end());
        return s + static_cast<char>(m.mode);
    }

    std::vector<frontends::ScriptKey> keys_;
    std::size_t next_ = 0;
    bool waiting_ = false;
    bool atKeyWait_ = false;
    Clock::time_point start_ = Clock::now(), typedAt_;
    std::string before_, complete_;
    double endAfter_;
    Dac lastDac_{};
};

void headlessWholeGame() {
    constexpr int kRuns = 5;
    std::vector<double> times;
    frontends::Played p;
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = Clock::now();
        p = frontends::play(whole_game::startingAt(1));
        times.push_back(secondsSince(t0));
    }
    std::sort(times.begin(), times.end());
    const double real = times[kRuns / 2];
    const double emulated = static_cast<double>(p.emulated) / pc::kSecond;
    row("headless: one whole scripted game", fixed(real * 1e3, 1) + " ms",
        "for " + fixed(emulated, 1) + " s emulated (" + fixed(emulated / real, 0) +
            "x the PC), exit " + std::to_string(p.status) + ", " + std::to_string(p.reads) +
            " reads");
}

void wholeGameMemory() {
    const std::size_t before = mallinfo2().uordblks;
    std::size_t peak = before;
    frontends::play(whole_game::startingAt(1), std::nullopt, [&peak](const pc::Machine&, int) {
        peak = std::max(peak, mallinfo2().uordblks);
    });
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    row("peak heap of a whole game", fixed(static_cast<double>(peak - before) / 1024.0, 0) + " KiB",
        "above the heap before it, sampled at every key read");
    row("peak resident memory of this process",
        fixed(static_cast<double>(u.ru_maxrss) / 1024.0, 1) + " MiB",
        "ru_maxrss, with the emulated PC's 70 KiB of video memory");
}

void realTimeFigures() {
    // Level 2's courtyard: every key opens a menu or answers on a text screen.
    TimingFrontEnd fe(scene_keys::startAtLevel(2) + "-UH-UZ-DP-DS-OP-OS-F-T-EP-ES-EZ-qa");
    pc::Machine m;
    pc::runProgram(m, fe, zarn::zarn2);
    row("start-up to the first frame with a picture", fixed(fe.firstFrame * 1e3, 1) + " ms",
        "real time, the maker's logo, a front-end that shows nothing");
    std::vector<double> l = fe.keyToFrame;
    if (l.empty()) return;
    std::sort(l.begin(), l.end());
    const double frame = 1e3 / kRetraceHz;
    row("a key's arrival to its whole answer shown", fixed(l[l.size() / 2] * 1e3, 2) + " ms",
        "median of " + std::to_string(l.size()) + " keys, max " + fixed(l.back() * 1e3, 1) +
            " ms; one frame is " + fixed(frame, 1) + " ms");
}

void rotationPace() {
    constexpr double kSeconds = 3;
    TimingFrontEnd fe("", kSeconds);
    pc::Machine m;
    pc::runProgram(m, fe, [] {
        zarn::SetMCGA();
        zarn::cykliPal(0);
    });
    if (fe.rotations < 2) {
        row("palette rotation steps per real second", "none", "the rotation did not run");
        return;
    }
    const double steps = (fe.rotations - 1) / (fe.lastRotation - fe.firstRotation);
    row("palette rotation steps per real second", fixed(steps, 2),
        fixed(kRetraceHz, 3) + " Hz (ratio " + fixed(steps / kRetraceHz, 4) + ")");
}

}  // namespace

int main() {
    std::printf("%-44s %12s %s\n", "game", "figure", "against");
    headlessWholeGame();
    wholeGameMemory();
    realTimeFigures();
    rotationPace();
    return 0;
}
