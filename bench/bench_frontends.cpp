// The window and the terminal side by side, each the real zarn2 started as a player starts it:
// the window on a private Xvfb (drawn by the CPU, and once more through OpenGL, which Xvfb has
// only as Mesa's llvmpipe), the terminal on a pseudo-terminal. Exec to the first picture, peak
// memory, the CPU at the password prompt (with the X server's), and a key to its complete answer
// on the screen, end to end: keys typed through the X server's XTEST, the window's pixels read
// from its framebuffer, the
// terminal's bytes read back from the pty. The next key goes only once the answer is complete.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frontends/common/layout.h"
#include "frontends/headless/play.h"
#include "frontends/keylog/key_script.h"
#include "frontends/window/scaler.h"
#include "game/zarn2.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "process_figures.h"
#include "render/picture.h"
#include "terminal_child.h"
#include "tests/own_data_folder.h"
#include "tests/xvfb.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using bench::cpuNanos;
using bench::peakMiB;
using bench::stop;

namespace {

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The keys: over the logo and the title to the prompt (Backspace there does nothing), then timed:
// the password of level 2, the way into the courtyard, and its menus and answers.
const std::string kToPrompt = "{Backspace}{Backspace}";
constexpr int kPromptRead = 3;
const std::string kTimed = "kolotoc{Enter}-UH-UZ-DP-DS-OP-OS-F-T-EP-ES-EZ-";

// The machine at every key read of the headless game on the same keys: what each answer is once
// complete.
std::vector<pc::Machine> screensAtReads() {
    std::vector<pc::Machine> screens;
    frontends::play(kToPrompt + kTimed + "q", 7,
                    [&](const pc::Machine& m, int) { screens.push_back(m); });
    return screens;
}

bool sameScreen(const pc::Machine& a, const pc::Machine& b) {
    return a.mode == b.mode && a.textMemory == b.textMemory && a.cursor.row == b.cursor.row &&
           a.cursor.column == b.cursor.column;
}

// How long the PC's own boot holds the first picture back in real time: from the machine's first
// wait (the real-time clock starts there; work before it is not waited out) to the first moment
// the picture shows anything. No front-end can shorten it.
double emulatedBootMs() {
    struct FirstPicture : pc::Host {
        void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool) override {
            const pc::Machine& m = port.machine();
            if (firstWait < 0) firstWait = m.now;
            const render::Picture p = render::render(m, m.now);
            const bool lit = std::any_of(p.pixels.begin(), p.pixels.end(),
                                         [](render::Rgb c) { return c.r || c.g || c.b; });
            if (lit) throw pc::ProgramHalt{0, {}};
            port.runTo(std::min(deadline, m.now + m.timing().frameNanos()));
        }
        pc::Nanos firstWait = -1;
    };
    pc::Machine m;
    FirstPicture host;
    pc::runProgram(m, host, zarn::zarn2);
    return static_cast<double>(m.now - host.firstWait) / pc::kMilli;
}

// What is measured the same way in every front-end.
struct Figures {
    std::vector<double> startMs;  // exec to the first picture, one per start
    double peakMiB = -1;
    double cpu = -1, serverCpu = -1;  // % of a core at the password prompt
    std::vector<double> keyMs;        // a key to its complete answer
    int missed = 0;                   // answers that never came complete
};

// A front-end under measurement: started, typed into, watched.
class Player {
  public:
    virtual ~Player() = default;
    virtual pid_t start() = 0;  // execs zarn2; its pid
    virtual void end() = 0;
    virtual bool showsAPicture() = 0;
    virtual void type(const frontends::ScriptKey& k) = 0;
    // What the answer to the next key shows once complete (told before the key is typed).
    virtual void expect(const pc::Machine&) {}
    // Waits at most `limit` for the answer to be complete; when it came, after how long since
    // `typed`.
    virtual std::optional<double> answered(Clock::time_point typed,
                                           std::chrono::milliseconds limit) = 0;
    // Lets `d` pass while the front-end runs (draining what it sends).
    virtual void idle(std::chrono::milliseconds d) = 0;
    virtual pid_t server() const { return -1; }
};

Figures measure(Player& p, const std::vector<pc::Machine>& screens) {
    Figures f;
    constexpr int kStarts = 5;
    for (int i = 0; i < kStarts; ++i) {
        const auto t0 = Clock::now();
        p.start();
        while (!p.showsAPicture() && msSince(t0) < 5000) {
        }
        f.startMs.push_back(msSince(t0));
        p.end();
    }
    const pid_t pid = p.start();
    const auto keys = frontends::parseKeys(kToPrompt + "{Backspace}{Backspace}").keys;
    for (const auto& k : keys) {
        p.idle(500ms);
        p.type(k);
    }
    p.idle(1000ms);

    constexpr auto kIdle = 5s;
    const long long cpu0 = cpuNanos(pid), server0 = p.server() > 0 ? cpuNanos(p.server()) : 0;
    const auto t0 = Clock::now();
    p.idle(kIdle);
    const double wallNs = msSince(t0) * 1e6;
    f.cpu = 100.0 * double(cpuNanos(pid) - cpu0) / wallNs;
    if (p.server() > 0) f.serverCpu = 100.0 * double(cpuNanos(p.server()) - server0) / wallNs;

    const auto timed = frontends::parseKeys(kTimed).keys;
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const pc::Machine& before = screens[kPromptRead - 1 + i];
        const pc::Machine& after = screens[kPromptRead + i];
        const bool visible = !sameScreen(before, after);
        if (visible) p.expect(after);
        const auto typed = Clock::now();
        p.type(timed[i]);
        if (!visible) {  // nothing to see: give the game the key's moment
            p.idle(300ms);
            continue;
        }
        if (auto ms = p.answered(typed, 3000ms))
            f.keyMs.push_back(*ms);
        else
            ++f.missed;
        p.idle(100ms);  // a person's pause; the cursor blinks meanwhile
    }
    f.peakMiB = peakMiB(pid);
    p.end();
    return f;
}

// The window, on a server whose framebuffer this process reads as the server draws it.
class WindowPlayer : public Player {
  public:
    WindowPlayer(const testing_support::Xvfb& x, std::vector<std::string> env)
        : x_(x), env_(std::move(env)) {
        env_.push_back("DISPLAY=" + x.display());
        display_ = XOpenDisplay(x.display().c_str());
        const int fd = open(x.framebufferFile().c_str(), O_RDONLY);
        struct stat st {};
        fstat(fd, &st);
        size_ = static_cast<std::size_t>(st.st_size);
        map_ = static_cast<const std::uint8_t*>(mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0));
        close(fd);
        const testing_support::FramebufferLayout at = testing_support::framebufferLayout(map_);
        bytesPerLine_ = at.bytesPerLine;
        pixels_ = map_ + at.pixelsAt;
        const int screenW = at.width, screenH = at.height;
        // No window manager: the window is where zarn2 puts it, centred at its first size.
        const frontends::Box size = frontends::firstWindowSize(screenW, screenH);
        area_ = {(screenW - size.w) / 2, (screenH - size.h) / 2, size.w, size.h};
    }
    ~WindowPlayer() override {
        end();
        munmap(const_cast<std::uint8_t*>(map_), size_);
        XCloseDisplay(display_);
    }

    pid_t start() override {
        // The last window's place must be black again before the next one is looked for.
        while (showsAPicture()) std::this_thread::sleep_for(1ms);
        window_ = 0;
        pid_ = testing_support::spawn({ZARN2_BINARY, "--window", "--seed", "7"}, env_, {},
                                      "/dev/null");
        return pid_;
    }
    void end() override {
        if (pid_ > 0) stop(pid_);
        pid_ = -1;
    }
    bool showsAPicture() override {
        for (int y = 0; y < area_.h; ++y) {
            const std::uint32_t* row = at(y);
            for (int x = 0; x < area_.w; ++x)
                if (row[x] & 0xFFFFFF) return true;
        }
        return false;
    }
    void type(const frontends::ScriptKey& k) override {
        if (!window_) {
            window_ = findWindow();
            XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        }
        KeySym sym = NoSymbol;
        const std::uint8_t b = k.bytes.empty() ? 0 : k.bytes[0];
        if (b == '\r')
            sym = XK_Return;
        else if (b == '\b')
            sym = XK_BackSpace;
        else if (b == '-')
            sym = XK_minus;
        else
            sym = XStringToKeysym(std::string(1, static_cast<char>(std::tolower(b))).c_str());
        const KeyCode code = XKeysymToKeycode(display_, sym);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }
    // The answer as the window shows it, the cursor and blinking text in either phase.
    void expect(const pc::Machine& complete) override {
        pictures_.clear();
        for (bool cursor : {true, false})
            for (bool blinking : {true, false})
                pictures_.push_back(scaled(complete, {cursor, blinking}));
    }
    std::optional<double> answered(Clock::time_point typed,
                                   std::chrono::milliseconds limit) override {
        while (msSince(typed) < static_cast<double>(limit.count())) {
            for (const auto& p : pictures_)
                if (shows(p)) return msSince(typed);
        }
        return std::nullopt;
    }
    void idle(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
    pid_t server() const override { return x_.pid(); }

  private:
    const std::uint32_t* at(int y) const {
        return reinterpret_cast<const std::uint32_t*>(pixels_ + (area_.y + y) * bytesPerLine_ +
                                                      area_.x * 4L);
    }
    std::vector<std::uint32_t> scaled(const pc::Machine& m, render::BlinkPhase phase) const {
        render::Picture p;
        if (m.mode == pc::kModeGraphics)
            render::drawGraphicsMode(m, p);
        else
            render::drawTextMode(m, phase, p);
        frontends::Scaler s;
        s.setLayout(p.width, p.height, frontends::layOut(p.width, p.height, area_.w, area_.h));
        s.update(p);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < s.height(); ++y) out.insert(out.end(), s.row(y), s.row(y) + s.width());
        return out;
    }
    // The GPU's smooth step rounds otherwise than ours: a pixel may be a little off, and a few
    // may be more (at the glyphs' edges). A half-drawn answer misses whole cells.
    bool shows(const std::vector<std::uint32_t>& picture) const {
        const int allowed = area_.w * area_.h / 2000;
        int off = 0;
        for (int y = 0; y < area_.h; ++y) {
            const std::uint32_t* row = at(y);
            const std::uint32_t* want = &picture[static_cast<std::size_t>(y) * area_.w];
            for (int x = 0; x < area_.w; ++x) {
                if (((row[x] ^ want[x]) & 0xFFFFFF) == 0) continue;
                auto near = [&](int shift) {
                    return std::abs(int((row[x] >> shift) & 0xFF) -
                                    int((want[x] >> shift) & 0xFF)) <= kNear;
                };
                if (!(near(0) && near(8) && near(16)) && ++off > allowed) return false;
            }
        }
        return true;
    }
    static constexpr int kNear = 48;
    Window findWindow() {
        for (int tries = 0; tries < 200; ++tries) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n);
            Window found = 0;
            for (unsigned i = 0; i < n && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(display_, children[i], &name) && name) {
                    if (std::strcmp(name, "ZARN 2") == 0) found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
            if (found) return found;
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    const testing_support::Xvfb& x_;
    std::vector<std::string> env_;
    Display* display_ = nullptr;
    const std::uint8_t* map_ = nullptr;
    std::size_t size_ = 0;
    const std::uint8_t* pixels_ = nullptr;
    long bytesPerLine_ = 0;
    frontends::Box area_;
    pid_t pid_ = -1;
    Window window_ = 0;
    std::vector<std::vector<std::uint32_t>> pictures_;
};

// The terminal on a pseudo-terminal: what it draws is the bytes it writes.
class TerminalPlayer : public Player {
  public:
    ~TerminalPlayer() override { end(); }

    pid_t start() override {
        end();
        pid_ = bench::spawnTerminal(
            {ZARN2_BINARY, "--terminal", "--colours", "24bit", "--seed", "7"}, master_);
        seen_.clear();
        return pid_;
    }
    // A cell in a colour other than black: a background, or a block's foreground (the text
    // screen's grey on blank cells shows nothing).
    bool showsAPicture() override {
        read(0);
        for (std::size_t at = seen_.find("\x1b["); at != std::string::npos;
             at = seen_.find("\x1b[", at + 1)) {
            const std::size_t end = seen_.find('m', at);
            if (end == std::string::npos) break;
            const std::string sgr = seen_.substr(at, end - at);
            const bool block = seen_.compare(end + 1, 2, "\xe2\x96") == 0;
            if (litColour(sgr, ";48;2;") || litColour(sgr, "[48;2;") ||
                (block && (litColour(sgr, ";38;2;") || litColour(sgr, "[38;2;"))))
                return true;
        }
        return false;
    }
    void type(const frontends::ScriptKey& k) override {
        (void)!write(master_, k.bytes.data(), k.bytes.size());
    }
    // Complete when the bytes stop: at a key wait the terminal front-end sends nothing.
    std::optional<double> answered(Clock::time_point typed,
                                   std::chrono::milliseconds limit) override {
        constexpr double kQuietMs = 150;
        std::optional<double> last;
        while (msSince(typed) < static_cast<double>(limit.count())) {
            if (read(1) > 0) last = msSince(typed);
            if (last && msSince(typed) - *last > kQuietMs) return last;
        }
        return std::nullopt;
    }
    void idle(std::chrono::milliseconds d) override {
        const auto t0 = Clock::now();
        while (msSince(t0) < static_cast<double>(d.count())) read(1);
    }

  private:
    static bool litColour(const std::string& sgr, const char* which) {
        const std::size_t at = sgr.find(which);
        if (at == std::string::npos) return false;
        int r = 0, g = 0, b = 0;
        return std::sscanf(sgr.c_str() + at + std::strlen(which), "%d;%d;%d", &r, &g, &b) == 3 &&
               (r || g || b);
    }
    // Reads what is there within `ms`; the bytes read.
    std::size_t read(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return 0;
        char buf[65536];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return 0;
        const std::string_view got(buf, static_cast<std::size_t>(n));
        questions_.answer(master_, got);
        if (seen_.size() < 1 << 20) seen_.append(got);
        return static_cast<std::size_t>(n);
    }
    void end() override {
        if (pid_ <= 0) return;
        stop(pid_);
        close(master_);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bench::FrameQuestions questions_;
    std::string seen_;
};

std::string fixed(double v, int decimals) {
    if (v < 0) return "-";
    char s[32];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const std::vector<std::pair<std::string, Figures>>& columns, double bootMs) {
    std::printf("%-40s", "front-end");
    for (const auto& [name, f] : columns) std::printf(" %16s", name.c_str());
    std::printf("\n");
    auto row = [&](const char* what, const std::function<std::string(const Figures&)>& figure) {
        std::printf("%-40s", what);
        for (const auto& column : columns) std::printf(" %16s", figure(column.second).c_str());
        std::printf("\n");
    };
    row("CPU at the prompt, % of a core", [](const Figures& f) { return fixed(f.cpu, 3); });
    row("  the X server's, the same seconds",
        [](const Figures& f) { return fixed(f.serverCpu, 3); });
    row("  together", [](const Figures& f) {
        return f.serverCpu < 0 ? fixed(f.cpu, 3) : fixed(f.cpu + f.serverCpu, 3);
    });
    row("peak memory (VmHWM), MiB", [](const Figures& f) { return fixed(f.peakMiB, 1); });
    row("exec to the first picture, ms (median)",
        [](const Figures& f) { return fixed(median(f.startMs), 1); });
    row("  of which our own (beyond the boot), ms",
        [&](const Figures& f) { return fixed(median(f.startMs) - bootMs, 1); });
    row("a key to its complete answer, ms median",
        [](const Figures& f) { return fixed(median(f.keyMs), 2); });
    row("  max", [](const Figures& f) {
        return f.keyMs.empty() ? std::string("-")
                               : fixed(*std::max_element(f.keyMs.begin(), f.keyMs.end()), 2);
    });
    row("  keys timed (never complete)", [](const Figures& f) {
        return std::to_string(f.keyMs.size()) + " (" + std::to_string(f.missed) + ")";
    });
}

}  // namespace

int main() {
    const testing_support::OwnDataFolder data("bench-frontends");
    const double bootMs = emulatedBootMs();
    const std::vector<pc::Machine> screens = screensAtReads();
    std::printf(
        "front-ends side by side, end to end (the PC's own boot holds the logo back %.1f ms "
        "of real time)\n",
        bootMs);
    std::vector<std::pair<std::string, Figures>> columns;
    testing_support::Xvfb x("1280x1024x24", true);
    if (x.running()) {
        {
            WindowPlayer cpu(x, {});
            columns.emplace_back("window (CPU)", measure(cpu, screens));
        }
        {
            WindowPlayer gl(x, {"SDL_RENDER_DRIVER=opengl"});
            columns.emplace_back("window (GL)", measure(gl, screens));
        }
    } else {
        std::printf("(no Xvfb: the window is not measured)\n");
    }
    TerminalPlayer terminal;
    columns.emplace_back("terminal (pty)", measure(terminal, screens));
    print(columns, bootMs);
    return 0;
}
