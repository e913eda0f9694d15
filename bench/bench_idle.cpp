// Idle at a key wait, side by side with DOSBox at its prompt: the window on a private Xvfb on each
// of its drawing paths (its own X11 requests, SDL's surface, SDL's OpenGL renderer, Mesa's
// llvmpipe here), the X server's share with it, and the terminal on a pseudo-terminal. Each zarn2
// resumes a log that ends where it waits: at the password prompt and on the courtyard of level 2
// (a text screen each, the cursor blinking). DOSBox, as the generic emulator a player might run
// the original in, sits at its Z:\> prompt with a blinking cursor, once with its surface output
// and once with OpenGL, sound off. Beside them the floor: an X client that does nothing but wake
// once a blink and put the cursor's few pixels, what any window showing that blink costs at
// least. The builds compared run at once, each window on an X server of its own, and are
// measured over the same windows of time: the machine's load, which moves during a run, weighs on
// them alike. Figures per second of real time, min / median / max of several windows, and the
// ratios; never pass or fail.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/clock.h"
#include "process_figures.h"
#include "render/picture.h"
#include "spread.h"
#include "terminal_child.h"
#include "tests/own_data_folder.h"
#include "tests/xvfb.h"

// After the rest: Xlib's macros (None, Bool, Status) would rename names of theirs.
#ifdef ZARN2_BENCH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using bench::show;
using bench::Spread;
using bench::spread;

struct Figures {
    Spread cpu, serverCpu, together, wakeups, mainWakeups, serverWakeups;
    double peakMiB = -1;
};

// A program under measurement, running until it is destroyed.
struct Running {
    pid_t pid = -1;
    int pty = -1;  // the terminal's master side, drained while it runs
    bench::FrameQuestions questions;
    ~Running() {
        if (pid > 0) bench::stop(pid);
        if (pty >= 0) close(pty);
    }
};

// Lets `d` pass, reading what the terminal sends.
void pass(Running& r, std::chrono::milliseconds d) {
    if (r.pty < 0) return std::this_thread::sleep_for(d);
    if (!testing_support::readFor(r.pty, d,
                                  [&](std::string_view got) { r.questions.answer(r.pty, got); }))
        std::this_thread::sleep_for(d);
}

// Measures programs started together over the same windows of time, each with its X server
// (-1: none), so that builds compared see the same load; `rs[0]`'s terminal, if it has one, is
// read meanwhile.
std::vector<Figures> measure(const std::vector<Running*>& rs, const std::vector<pid_t>& servers) {
    // Settled: the replay done, the first frames drawn, the notice that a log without a check
    // was resumed gone again.
    pass(*rs.front(), 5000ms);
    constexpr int kWindows = 5;
    constexpr auto kWindow = 2s;
    struct Counts {
        long long cpu = 0, wakeups = 0, mainWakeups = 0, serverCpu = 0, serverWakeups = 0;
    };
    auto counts = [&](std::size_t i) {
        const pid_t pid = rs[i]->pid, server = servers[i];
        return Counts{bench::cpuNanos(pid), bench::wakeups(pid), bench::wakeups(pid, true),
                      server > 0 ? bench::cpuNanos(server) : 0,
                      server > 0 ? bench::wakeups(server) : 0};
    };
    struct Samples {
        std::vector<double> cpu, serverCpu, together, wake, mainWake, serverWake;
    };
    std::vector<Samples> samples(rs.size());
    std::vector<Counts> before(rs.size());
    for (int w = 0; w < kWindows; ++w) {
        for (std::size_t i = 0; i < rs.size(); ++i) before[i] = counts(i);
        const auto t0 = Clock::now();
        pass(*rs.front(), kWindow);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        for (std::size_t i = 0; i < rs.size(); ++i) {
            const Counts now = counts(i), was = before[i];
            Samples& s = samples[i];
            const double own = 100.0 * double(now.cpu - was.cpu) / (seconds * 1e9);
            s.cpu.push_back(own);
            s.wake.push_back(double(now.wakeups - was.wakeups) / seconds);
            s.mainWake.push_back(double(now.mainWakeups - was.mainWakeups) / seconds);
            if (servers[i] > 0) {
                const double theirs =
                    100.0 * double(now.serverCpu - was.serverCpu) / (seconds * 1e9);
                s.serverCpu.push_back(theirs);
                s.together.push_back(own + theirs);
                s.serverWake.push_back(double(now.serverWakeups - was.serverWakeups) / seconds);
            } else {
                s.together.push_back(own);
            }
        }
    }
    std::vector<Figures> figures(rs.size());
    for (std::size_t i = 0; i < rs.size(); ++i) {
        if (testing_support::waitFor(rs[i]->pid, 0ms) >= 0) continue;  // it did not start
        const Samples& s = samples[i];
        figures[i] = {
            spread(s.cpu),      spread(s.serverCpu),  spread(s.together),        spread(s.wake),
            spread(s.mainWake), spread(s.serverWake), bench::peakMiB(rs[i]->pid)};
    }
    return figures;
}

// Logs that end at a key wait: the prompt after the logo and the title; the courtyard.
const char* const kPromptLog =
    "{log 1 seed 7}\n{at 1000000000}{Backspace}\n{at 3000000000}{Backspace}\n{end 5000000000}\n";
const char* const kCourtyardLog =
    "{log 1 seed 7}\n{at 1000000000}{Backspace}\n{at 3000000000}{Backspace}\n"
    "{at 5000000000}kolotoc{Enter}\n{end 8000000000}\n";

void startWindow(Running& r, const std::string& zarn2, const testing_support::Xvfb& x,
                 const std::string& log, std::vector<std::string> env) {
    env.push_back("DISPLAY=" + x.display());
    r.pid = testing_support::spawn({zarn2, "--window", "--resume", log}, env, {}, "/dev/null");
}

void startTerminal(Running& r, const std::string& zarn2, const std::string& log) {
    r.pid =
        bench::spawnTerminal({zarn2, "--terminal", "--colours", "24bit", "--resume", log}, r.pty);
}

// DOSBox at its prompt, in a home of its own (it writes its configuration there).
void startDosbox(Running& r, const testing_support::Xvfb& x, const fs::path& dir,
                 const std::string& output) {
    const fs::path conf = dir / ("dosbox-" + output + ".conf");
    std::ofstream(conf) << "[sdl]\noutput=" << output
                        << "\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
                           "[midi]\nmpu401=none\nmididevice=none\n";
    r.pid = testing_support::spawn(
        {"sh", "-c", "exec dosbox -conf '" + conf.string() + "' -noconsole >/dev/null"},
        {"DISPLAY=" + x.display(), "HOME=" + dir.string(), "SDL_AUDIODRIVER=dummy"}, dir.string(),
        "/dev/null");
}

#ifdef ZARN2_BENCH_X11
// The floor: a window that puts the cursor's pixels (a few lines of one cell, as the window puts
// them) at each of its blinks and does nothing else.
void startFloor(Running& r, const testing_support::Xvfb& x) {
    r.pid = fork();
    if (r.pid != 0) return;
    Display* d = XOpenDisplay(x.display().c_str());
    if (!d) _exit(1);
    const int screen = DefaultScreen(d);
    const ::Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 720, 540, 0, 0, 0);
    XMapWindow(d, w);
    const GC gc = XCreateGC(d, w, 0, nullptr);
    constexpr int kWidth = 11, kHeight = 3;
    std::uint32_t pixels[kWidth * kHeight];
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels), kWidth, kHeight, 32, 0);
    const pc::Nanos period = render::kCursorFrames * pc::kTextTiming.frameNanos();
    for (bool shown = false;; shown = !shown) {
        const pc::Nanos now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        const pc::Nanos next = (now / period + 1) * period;
        pollfd connection{ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, static_cast<int>((next - now + pc::kMilli - 1) / pc::kMilli));
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
        }
        std::fill(std::begin(pixels), std::end(pixels), shown ? 0xAAAAAAu : 0u);
        XPutImage(d, w, gc, image, 0, 0, 100, 100, kWidth, kHeight);
        XFlush(d);
    }
}
#endif

// The machine's load average over the last minute, as the kernel counts it.
std::string load() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

// How many times less `ours` costs than `theirs`, each with its X server: the worst, the median
// and the best of their windows.
std::string times(const Spread& theirs, const Spread& ours) {
    if (theirs.min <= 0 || ours.min <= 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.0fx/%.0fx/%.0fx", theirs.min / ours.max,
                  theirs.median / ours.median, theirs.max / ours.min);
    return text;
}

}  // namespace

int main() {
    const testing_support::OwnDataFolder data("bench-idle");
    const fs::path dir =
        fs::temp_directory_path() / ("zarn2-bench-idle-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string prompt = (dir / "prompt.zlog").string(),
                      courtyard = (dir / "courtyard.zlog").string();
    std::ofstream(prompt) << kPromptLog;
    std::ofstream(courtyard) << kCourtyardLog;

    std::vector<std::pair<std::string, Figures>> columns;
    auto column = [&](const std::string& name, const std::function<void(Running&)>& start,
                      pid_t server) {
        Running r;
        start(r);
        columns.emplace_back(name, measure({&r}, {server}).front());
    };
    // Not reset as each client leaves: the next one must find the server there.
    testing_support::Xvfb x("1280x1024x24", false, {"-noreset"});
    // ZARN2_BEFORE names other builds of zarn2 (those before a change), measured in the same
    // run, each of their columns beside this build's: a binary's path ("before"), or a list of
    // LABEL=PATH, colon-separated.
    std::vector<std::pair<std::string, std::string>> builds;
    if (const char* before = std::getenv("ZARN2_BEFORE")) {
        std::string list = before;
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t end = std::min(list.find(':', at), list.size());
            const std::string item = list.substr(at, end - at);
            const std::size_t equals = item.find('=');
            if (!item.empty())
                builds.emplace_back(
                    (equals == std::string::npos ? "before" : item.substr(0, equals)) + ": ",
                    equals == std::string::npos ? item : item.substr(equals + 1));
            at = end + 1;
        }
    }
    builds.emplace_back("", ZARN2_BINARY);
    const std::pair<const char*, std::string> screens[] = {{"prompt", prompt},
                                                           {"courtyard", courtyard}};
    // The window's drawing paths, each beside DOSBox's output of the same kind.
    struct Path {
        const char* name;
        const char* environment;
        const char* dosbox;
    };
    const Path paths[] = {{"X11", "", "DOSBox surface"},
                          {"SDL surface", "SDL_RENDER_DRIVER=software", "DOSBox surface"},
                          {"GL", "SDL_RENDER_DRIVER=opengl", "DOSBox opengl"}};
    const std::string loadBefore = load();
    // The lambdas name the bindings through captures of their own: clang 14 cannot capture a
    // structured binding.
    for (const auto& [screen, log] : screens) {
        // Each build's window on the path at once, on an X server of its own.
        for (const Path& path : paths) {
            if (!x.running()) break;
            std::vector<std::string> env;
            if (*path.environment) env.emplace_back(path.environment);
            std::vector<std::unique_ptr<testing_support::Xvfb>> servers;
            std::vector<std::unique_ptr<Running>> windows;
            for (const auto& build : builds) {
                servers.push_back(std::make_unique<testing_support::Xvfb>("1280x1024x24"));
                windows.push_back(std::make_unique<Running>());
                startWindow(*windows.back(), build.second, *servers.back(), log, env);
            }
            std::vector<Running*> rs;
            std::vector<pid_t> serverPids;
            for (std::size_t i = 0; i < windows.size(); ++i) {
                rs.push_back(windows[i].get());
                serverPids.push_back(servers[i]->pid());
            }
            const std::vector<Figures> figures = measure(rs, serverPids);
            for (std::size_t i = 0; i < builds.size(); ++i)
                columns.emplace_back(builds[i].first + "window " + path.name + ", " + screen,
                                     figures[i]);
        }
        for (const auto& [label, zarn2] : builds)
            column(
                label + "terminal, " + screen,
                [&binary = zarn2, &keys = log](Running& r) { startTerminal(r, binary, keys); }, -1);
    }
#ifdef ZARN2_BENCH_X11
    if (x.running())
        column(
            "floor: a wake, a cursor put", [&](Running& r) { startFloor(r, x); }, x.pid());
#endif
    const bool dosbox = x.running() && testing_support::onPath("dosbox");
    if (dosbox) {
        column(
            "DOSBox surface", [&](Running& r) { startDosbox(r, x, dir, "surface"); }, x.pid());
        column(
            "DOSBox opengl", [&](Running& r) { startDosbox(r, x, dir, "opengl"); }, x.pid());
    }

    std::printf(
        "Idle at a key wait (per second of real time; min/median/max of 5 windows of 2 s, the "
        "builds' windows at the same moments; load %s before, %s after)\n",
        loadBefore.c_str(), load().c_str());
    if (!x.running()) std::printf("(no Xvfb: the window and DOSBox are not measured)\n");
    if (x.running() && !dosbox)
        std::printf("(DOSBox is not installed: no side-by-side column; apt install dosbox)\n");
    std::printf("%-40s %18s %18s %18s %17s %17s %14s %8s\n", "", "CPU % of a core",
                "X server CPU %", "together %", "wake-ups/s", "main thread/s", "X wake-ups/s",
                "peak MiB");
    for (const auto& [name, f] : columns)
        std::printf("%-40s %18s %18s %18s %17s %17s %14s %8.1f\n", name.c_str(),
                    show(f.cpu, 3).c_str(), show(f.serverCpu, 3).c_str(),
                    show(f.together, 3).c_str(), show(f.wakeups, 1).c_str(),
                    show(f.mainWakeups, 1).c_str(), show(f.serverWakeups, 1).c_str(), f.peakMiB);
    // DOSBox over the window, each with its X server: how many times less the window costs.
    auto together = [&](const std::string& name) {
        for (const auto& [n, f] : columns)
            if (n == name) return f.together;
        return Spread{};
    };
    if (dosbox) {
        std::printf(
            "DOSBox at its prompt / the window at a key wait, each with its X server "
            "(worst/median/best):\n");
        for (const auto& build : builds)
            for (const Path& path : paths)
                for (const auto& screen : screens) {
                    const std::string ours =
                        build.first + "window " + path.name + ", " + screen.first;
                    std::printf("  %-58s %s\n", (std::string(path.dosbox) + " / " + ours).c_str(),
                                times(together(path.dosbox), together(ours)).c_str());
                }
        std::printf(
            "  %-58s %s\n", "DOSBox surface / floor: a wake, a cursor put",
            times(together("DOSBox surface"), together("floor: a wake, a cursor put")).c_str());
    }
    fs::remove_all(dir);
    return 0;
}
