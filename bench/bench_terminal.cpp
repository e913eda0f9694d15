// What the terminal front-end sends: bytes per frame for a static text screen, a text-mode fade
// and the mode-13h palette rotation, and the CPU it uses while the game waits for a key.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "frontends/front_ends.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "pc/video_memory.h"
#include "process_figures.h"
#include "scenes/intro.h"
#include "tests/child_process.h"
#include "tests/own_data_folder.h"
#include "tests/relay/key_answers.h"

using namespace std::chrono_literals;

namespace {

using frontends::terminal::ColourMode;

// Runs a program on an emulated clock, encoding a frame at every frame boundary as the terminal
// front-end would (80x25, UTF-8), and types Enter once `keyAt` has come.
class FrameMeter : public pc::Host {
  public:
    FrameMeter(ColourMode mode, pc::Nanos keyAt) : encoder_(mode, true), keyAt_(keyAt) {}

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        const pc::Nanos until = wakeOnKey ? std::min(deadline, std::max(keyAt_, m.now)) : deadline;
        const pc::Nanos frame = m.timing().frameNanos();
        for (; next_ <= until; next_ += frame) {
            port.runTo(next_);
            const std::size_t n =
                encoder_.encode(frontends::terminal::composeFrame(m, {80, 25}, true, m.now)).size();
            if (!counting_) continue;
            if (frames_++ > 0) bytes_ += n;
        }
        port.runTo(until);
        if (wakeOnKey && m.now >= keyAt_ && m.keys.empty() && !typed_) {
            port.typeKey('\r');
            typed_ = true;
        }
    }

    // From now on frames count: the program calls this where the part measured begins.
    void start() { counting_ = true; }

    // Bytes per frame after the first (which draws what changed before counting began).
    double perFrame() const { return frames_ > 1 ? double(bytes_) / double(frames_ - 1) : 0; }
    long frames() const { return frames_; }

  private:
    frontends::terminal::FrameEncoder encoder_;
    pc::Nanos keyAt_;
    pc::Nanos next_ = 0;
    long frames_ = 0;
    std::size_t bytes_ = 0;
    bool typed_ = false;
    bool counting_ = false;
};

void scene() {
    zarn::pisz("VEZENI");
    zarn::pis("Jsi ve vezenske cele. Zamrizovanymi \\dvermi pronika svetlo z chodby.");
    zarn::pis("Malym \\okynkem (hadas spravne, ze je taktez zamrizovane) fici dovnitr vitr.");
    zarn::pis("U jedne zdi stoji dz\\ban. V cele je jeste \\kavalec,");
    zarn::pis("na pohled tvrdy a nevhodny k ulehnuti, maly \\stul a \\zidle.");
    zarn::pis("Na stole lezi nejaky \\papir.");
    zarn::pis("Pokud chces napovedu o tom jak se hra hraje, stiskni klavesu \\n.");
}

void staticScreen(FrameMeter& meter) {
    zarn::initMcga();
    scene();
    meter.start();
    zarn::waitKey();
}

void textFade(FrameMeter& meter) {
    zarn::initMcga();
    scene();
    meter.start();
    zarn::Stmivacka(20);
}

void paletteRotation(FrameMeter& meter) {
    zarn::initMcga();
    zarn::SetMCGA();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            zarn::Putpixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                           static_cast<std::uint8_t>(1 + (x + y) * 254 / 519));
    meter.start();
    zarn::cykliPal(0);
}

void measure(const char* what, void (*program)(FrameMeter&), pc::Nanos keyAt) {
    std::printf("%-30s", what);
    for (ColourMode mode : {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Ansi16}) {
        pc::Machine m;
        FrameMeter meter(mode, keyAt);
        pc::runProgram(m, meter, [&] { program(meter); });
        std::printf("  %8.0f", meter.perFrame());
    }
    std::printf("   bytes/frame (24-bit, 256, 16)\n");
}

// Reads and throws away what the child writes for `d`; returns the bytes.
std::size_t drain(int fd, std::chrono::milliseconds d) {
    std::size_t total = 0;
    testing_support::readFor(fd, d, [&](std::string_view got) { total += got.size(); });
    return total;
}

// The real front-end on a pseudo-terminal, at the password prompt: its CPU over some seconds.
void cpuAtKeyWait() {
    int master = -1;
    const pid_t pid = testing_support::forkOnPty({25, 80, 0, 0}, master, [] {
        setenv("COLORTERM", "truecolor", 1);
        frontends::Options o;
        o.frontEnd = "terminal";
        return frontends::runChosenFrontEnd(o, {});
    });
    drain(master, 300ms);
    for (int i = 0; i < 2; ++i) {  // over the titles
        (void)!write(master, "\r", 1);
        drain(master, 1s);
    }
    constexpr auto kWindow = 3s;
    const double seconds = std::chrono::duration<double>(kWindow).count();
    const long long before = bench::cpuNanos(pid);
    const std::size_t bytes = drain(master, kWindow);
    const double cpu = 100.0 * double(bench::cpuNanos(pid) - before) / 1e9 / seconds;
    std::printf("%-30s  %7.3f %% CPU, %zu bytes sent in %.0f s\n", "key wait (password prompt)",
                cpu, bytes, seconds);
    (void)!write(master, "\x03", 1);
    drain(master, 500ms);
    close(master);
    waitpid(pid, nullptr, 0);
}

// The real front-end as a remote shell session's far end, in 24-bit colour.
void playerBehindRelay() {
    setenv("COLORTERM", "truecolor", 1);
    setenv("LANG", "C.UTF-8", 1);
    frontends::Options o;
    o.frontEnd = "terminal";
    _exit(frontends::runChosenFrontEnd(o, {}));
}

// Frames a second of the animated logo at the reader: each frame ends with a question to the
// terminal.
void logoFrames(const char* where, const relay::Link& link) {
    relay::Relay r(link, playerBehindRelay);
    r.runUntil([&] { return r.screen().shows("Tesavorlin"); }, 10 * pc::kSecond);
    r.runFor(500 * pc::kMilli);
    const int before = r.screen().questions();
    constexpr double kSeconds = 2.0;
    r.runFor(static_cast<pc::Nanos>(kSeconds * pc::kSecond));
    std::printf("%-30s  %8.1f   frames/s (%s)\n", "animated logo",
                double(r.screen().questions() - before) / kSeconds, where);
}

// The answer to a key behind the slow link.
void keyAnswersBehindLink() {
    const relay::Link link = relay::remoteShell();
    constexpr int kKeys = 20;
    const relay::Answers logo = relay::logoAnswers(link, playerBehindRelay, kKeys, 1);
    const relay::Answers level = relay::levelAnswers(link, playerBehindRelay, kKeys);
    for (const auto& [what, a] : {std::pair{"key answer: logo, 10 Mbit/s", &logo},
                                  std::pair{"key answer: level, 10 Mbit/s", &level}})
        std::printf(
            "%-30s  %8.0f  %8.0f  %8zu   ms median, ms max, KB behind at most, of %d keys "
            "(50 ms each way, 2 MiB)\n",
            what, relay::medianMs(*a), relay::maxMs(*a), relay::maxBehind(*a) / 1024, kKeys);
}

}  // namespace

int main() {
    const testing_support::OwnDataFolder data("bench-terminal");
    std::printf("terminal front-end, 80x25\n");
    {
        pc::Machine m;
        FrameMeter meter(ColourMode::TrueColour, 2 * pc::kSecond);
        pc::runProgram(m, meter, [&] { staticScreen(meter); });
        frontends::terminal::FrameEncoder whole(ColourMode::TrueColour, true);
        const std::size_t n =
            whole.encode(frontends::terminal::composeFrame(m, {80, 25}, true, m.now)).size();
        std::printf("%-30s  %8zu   bytes (24-bit)\n", "a scene screen drawn whole", n);
    }
    measure("static text screen", staticScreen, 2 * pc::kSecond);
    measure("text-mode fade (Stmivacka 20)", textFade, 0);
    measure("mode-13h palette rotation", paletteRotation, 2 * pc::kSecond);
    cpuAtKeyWait();
    logoFrames("local pty, 24-bit", relay::Link{});
    logoFrames("10 Mbit/s, 50 ms each way", relay::remoteShell());
    keyAnswersBehindLink();
}
