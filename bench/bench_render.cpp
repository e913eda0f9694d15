// What a picture costs: the renderer's time for one frame in both modes, and the window's CPU use
// at a key wait and during a palette rotation at the retrace's 70 Hz (under a private Xvfb when
// no display is there).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "mcga/mcga.h"
#include "pc/crt.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "pc/video_memory.h"
#include "process_figures.h"
#include "render/picture.h"
#ifdef ZARN2_HAVE_WINDOW
#include "frontends/window/window_io.h"
#include "tests/xvfb.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A busy text screen: every cell a character in its own colours, some of them blinking.
pc::Machine busyTextScreen() {
    pc::Machine m;
    for (int i = 0; i < pc::kTextCells; ++i) {
        m.textMemory[2 * i] = static_cast<std::uint8_t>(i * 7);
        m.textMemory[2 * i + 1] = static_cast<std::uint8_t>(i * 13);
    }
    return m;
}

pc::Machine busyGraphicsScreen() {
    pc::Machine m;
    m.mode = pc::kModeGraphics;
    for (std::size_t i = 0; i < m.graphicsMemory.size(); ++i)
        m.graphicsMemory[i] = static_cast<std::uint8_t>(i % 320 + i / 320);
    return m;
}

double microsecondsPerFrame(const pc::Machine& m) {
    constexpr int kFrames = 300;
    const auto t0 = Clock::now();
    std::size_t sink = 0;
    render::Picture p;  // reused, as a front-end does from frame to frame
    for (int i = 0; i < kFrames; ++i) {
        render::renderInto(m, i * pc::kTextTiming.frameNanos(), p);
        sink += p.pixels[i].r;
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    if (sink == 1) std::puts("");  // keeps the frames from being optimised away
    return us / kFrames;
}

void printRenderCost(const char* what, const pc::Machine& m) {
    const double us = microsecondsPerFrame(m);
    const double frameUs = static_cast<double>(m.timing().frameNanos()) / 1e3;
    std::printf("render %-22s %8.1f us a frame = %5.2f%% of the %.2f ms frame at 70 Hz\n", what, us,
                100 * us / frameUs, frameUs / 1e3);
}

#ifdef ZARN2_HAVE_WINDOW

// The window, counting the pictures it was offered.
struct CountingWindow : frontends::WindowIo {
    void present(const pc::Machine& m, pc::Nanos at) override {
        ++offered;
        WindowIo::present(m, at);
    }
    int offered = 0;
};

// Runs `program` in the window for `seconds`, then closes it as a person would.
void measureWindow(const char* what, void (*program)(), double seconds) {
    pc::Machine m;
    CountingWindow window;
    frontends::RealTimeClock clock(window, window);
    std::thread closer([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const double cpu0 = bench::ownCpuSeconds();
    const auto t0 = Clock::now();
    pc::runProgram(m, clock, program);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = bench::ownCpuSeconds() - cpu0;
    closer.join();
    std::printf(
        "window %-22s %8.2f%% of a core (%.3f s CPU in %.2f s), %.1f frames offered a second\n",
        what, 100 * cpu / wall, cpu, wall, window.offered / wall);
}

void keyWait() {
    pc::ReadKey();
}

// The title screen's kind of animation: a full screen of colours, the palette rotated one entry
// at every retrace.
void rotation() {
    zarn::SetMCGA();
    for (std::uint32_t i = 0; i < 64000; ++i)
        pc::PokeA000(i, static_cast<std::uint8_t>(1 + (i % 320 + i / 320) % 255));
    for (;;) {
        zarn::WaitRetrace();
        std::uint8_t r0, g0, b0;
        zarn::GetPal(1, r0, g0, b0);
        for (int c = 1; c < 255; ++c) {
            std::uint8_t r, g, b;
            zarn::GetPal(static_cast<std::uint8_t>(c + 1), r, g, b);
            zarn::Pal(static_cast<std::uint8_t>(c), r, g, b);
        }
        zarn::Pal(255, r0, g0, b0);
    }
}

void printWindowCost() {
    std::unique_ptr<testing_support::Xvfb> x;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        x = std::make_unique<testing_support::Xvfb>();
        if (!x->running()) {
            std::puts("window: no display and no Xvfb; not measured");
            return;
        }
        setenv("DISPLAY", x->display().c_str(), 1);
    }
    std::printf("window on display %s (target at a key wait: under 1%% of a core)\n",
                std::getenv("DISPLAY"));
    measureWindow("at a key wait", keyWait, 4);
    measureWindow("in a 70 Hz rotation", rotation, 4);
}

#endif

}  // namespace

int main() {
    printRenderCost("text mode 720x400", busyTextScreen());
    printRenderCost("mode 13h 320x200", busyGraphicsScreen());
#ifdef ZARN2_HAVE_WINDOW
    printWindowCost();
#else
    std::puts("window: zarn2 was built without SDL2; not measured");
#endif
}
