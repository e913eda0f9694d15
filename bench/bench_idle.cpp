// Idle at a key wait, side by side with DOSBox at its prompt: the window on a private Xvfb, drawn
// by the CPU and through SDL's OpenGL renderer (Mesa's llvmpipe there), the X server's share
// with it, and the terminal on a pseudo-terminal. Each zarn2 resumes a log that ends where it
// waits: at the password prompt (the graphic screen, where nothing blinks) and on the courtyard
// of level 2 (a text screen). DOSBox, as the generic emulator a player might run the original
// in, sits at its Z:\> prompt with a blinking cursor, once with its surface output and once with
// OpenGL, sound off. Figures per second of real time, min / median / max of several windows, and
// the ratios; never pass or fail.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "process_figures.h"
#include "spread.h"
#include "terminal_child.h"
#include "tests/own_data_folder.h"
#include "tests/xvfb.h"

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

Figures measure(Running& r, pid_t server) {
    // Settled: the replay done, the first frames drawn, the notice that a log without a check
    // was resumed gone again.
    pass(r, 5000ms);
    if (testing_support::waitFor(r.pid, 0ms) >= 0) return {};  // it did not start
    constexpr int kWindows = 5;
    constexpr auto kWindow = 2s;
    std::vector<double> cpu, serverCpu, together, wake, mainWake, serverWake;
    for (int i = 0; i < kWindows; ++i) {
        const long long c0 = bench::cpuNanos(r.pid), w0 = bench::wakeups(r.pid),
                        m0 = bench::wakeups(r.pid, true);
        const long long s0 = server > 0 ? bench::cpuNanos(server) : 0,
                        sw0 = server > 0 ? bench::wakeups(server) : 0;
        const auto t0 = Clock::now();
        pass(r, kWindow);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        const double own = 100.0 * double(bench::cpuNanos(r.pid) - c0) / (seconds * 1e9);
        cpu.push_back(own);
        wake.push_back(double(bench::wakeups(r.pid) - w0) / seconds);
        mainWake.push_back(double(bench::wakeups(r.pid, true) - m0) / seconds);
        if (server > 0) {
            const double theirs = 100.0 * double(bench::cpuNanos(server) - s0) / (seconds * 1e9);
            serverCpu.push_back(theirs);
            together.push_back(own + theirs);
            serverWake.push_back(double(bench::wakeups(server) - sw0) / seconds);
        } else {
            together.push_back(own);
        }
    }
    Figures f{spread(cpu),      spread(serverCpu),  spread(together),     spread(wake),
              spread(mainWake), spread(serverWake), bench::peakMiB(r.pid)};
    return f;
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
        columns.emplace_back(name, measure(r, server));
    };
    // Not reset as each client leaves: the next one must find the server there.
    testing_support::Xvfb x("1280x1024x24", false, {"-noreset"});
    // ZARN2_BEFORE names another build of zarn2 (the one before a change), measured in the same
    // run, each of its columns beside this build's.
    std::vector<std::pair<std::string, std::string>> builds = {{"", ZARN2_BINARY}};
    if (const char* before = std::getenv("ZARN2_BEFORE"))
        builds.insert(builds.begin(), {"before: ", before});
    const std::pair<const char*, std::string> screens[] = {{"prompt", prompt},
                                                           {"courtyard", courtyard}};
    // The lambdas name the bindings through captures of their own: clang 14 cannot capture a
    // structured binding.
    for (const auto& [screen, log] : screens) {
        for (const auto& [label, zarn2] : builds) {
            if (!x.running()) break;
            column(
                label + "window CPU, " + screen,
                [&, &binary = zarn2, &keys = log](Running& r) {
                    startWindow(r, binary, x, keys, {});
                },
                x.pid());
        }
        for (const auto& [label, zarn2] : builds) {
            if (!x.running()) break;
            column(
                label + "window GL, " + screen,
                [&, &binary = zarn2, &keys = log](Running& r) {
                    startWindow(r, binary, x, keys, {"SDL_RENDER_DRIVER=opengl"});
                },
                x.pid());
        }
        for (const auto& [label, zarn2] : builds)
            column(
                label + "terminal, " + screen,
                [&binary = zarn2, &keys = log](Running& r) { startTerminal(r, binary, keys); }, -1);
    }
    const bool dosbox = x.running() && testing_support::onPath("dosbox");
    if (dosbox) {
        column(
            "DOSBox surface", [&](Running& r) { startDosbox(r, x, dir, "surface"); }, x.pid());
        column(
            "DOSBox opengl", [&](Running& r) { startDosbox(r, x, dir, "opengl"); }, x.pid());
    }

    std::printf(
        "Idle at a key wait (per second of real time; min/median/max of 5 windows of 2 s)\n");
    if (!x.running()) std::printf("(no Xvfb: the window and DOSBox are not measured)\n");
    if (x.running() && !dosbox)
        std::printf("(DOSBox is not installed: no side-by-side column; apt install dosbox)\n");
    std::printf("%-26s %18s %18s %18s %17s %17s %14s %8s\n", "", "CPU % of a core",
                "X server CPU %", "together %", "wake-ups/s", "main thread/s", "X wake-ups/s",
                "peak MiB");
    for (const auto& [name, f] : columns)
        std::printf("%-26s %18s %18s %18s %17s %17s %14s %8.1f\n", name.c_str(),
                    show(f.cpu, 3).c_str(), show(f.serverCpu, 3).c_str(),
                    show(f.together, 3).c_str(), show(f.wakeups, 1).c_str(),
                    show(f.mainWakeups, 1).c_str(), show(f.serverWakeups, 1).c_str(), f.peakMiB);
    // DOSBox over the window, each with its X server, by the medians: how many times less the
    // window costs.
    auto median = [&](const std::string& name) {
        for (const auto& [n, f] : columns)
            if (n == name) return f.together.median;
        return -1.0;
    };
    if (dosbox) {
        for (const auto& build : builds)
            for (const char* path : {"CPU", "GL"})
                for (const auto& screen : screens) {
                    const std::string ours = build.first + "window " + path + ", " + screen.first;
                    const std::string theirs =
                        std::string("DOSBox ") + (std::string(path) == "GL" ? "opengl" : "surface");
                    const double mine = median(ours), dosboxCpu = median(theirs);
                    if (mine > 0 && dosboxCpu > 0)
                        std::printf("%s at its prompt / %s, each with its X server: %.0fx\n",
                                    theirs.c_str(), ours.c_str(), dosboxCpu / mine);
                }
    }
    fs::remove_all(dir);
    return 0;
}
