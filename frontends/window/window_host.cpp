/*
 * Shows the emulated PC's screen in an SDL window and turns SDL's events into key bytes for the
 * machine. present() renders the machine, uploads the picture when it differs from shown_, and
 * calls draw(), which window events also call to repaint without a new render. pumpEvents() hands
 * events to handle(), which acts on the window's own shortcuts and queues what the translator
 * makes of the rest. Closing the window leaves through both as a thrown ProgramHalt.
 */
#include "frontends/window/window_host.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "frontends/headless/dump.h"
#include "frontends/window/layout.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "render/png.h"

namespace frontends {

namespace {

// Call it straight after the SDL call that failed: SDL_GetError gives the latest error, which
// another SDL call may replace.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// The first file name zarn2-NNNN.png not yet taken in the current folder.
std::string nextScreenshotName() {
    for (int n = 1;; ++n) {
        std::string name = "zarn2-" + readNumber(n) + ".png";
        std::error_code ec;
        // With an error_code a failed check does not throw but gives false, so that name counts as
        // free.
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

}  // namespace

WindowHost::WindowHost() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL's video");
    // These values stand in when SDL cannot tell the display's bounds, as the call's result is not
    // checked.
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Box size = firstWindowSize(usable.w, usable.h);
    window_ = SDL_CreateWindow("ZARN 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) fail("cannot open a window");
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // No vsync: the emulated PC's clock says when a frame is due, not the monitor's.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) fail("cannot draw into the window");
    SDL_StartTextInput();
}

// Textures go before their renderer, which would free them itself and leave these pointers
// dangling, and SDL_Quit comes last.
WindowHost::~WindowHost() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (native_) SDL_DestroyTexture(native_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Waits only for the first event, then drains the queue without waiting. It stops at the first
// event that delivers a key, leaving later ones in SDL's queue for the next call. A timeout of 1
// ns becomes 1 ms, not 0, which would not wait at all.
void WindowHost::pumpEvents(pc::Machine& m, pc::Nanos timeout) {
    // Rounded up: a wait cut short by rounding would only come back to wait the rest.
    const int ms = timeout <= 0 ? 0 : static_cast<int>((timeout + pc::kMilli - 1) / pc::kMilli);
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return;
    if (handle(m, e)) return;
    while (SDL_PollEvent(&e)) {
        if (handle(m, e)) return;
    }
}

bool WindowHost::handle(pc::Machine& m, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            throw pc::ProgramHalt{0, {}};
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw pc::ProgramHalt{0, {}};
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Alt+Tab away: the Alt release goes to another window, so forget it here.
                SDL_SetModState(KMOD_NONE);
                keys_.reset();
            }
            draw();  // resized, exposed or restored: the picture follows
            return false;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            const bool alt = (k.mod & KMOD_ALT) != 0, ctrl = (k.mod & KMOD_CTRL) != 0;
            if ((alt && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) ||
                k.scancode == SDL_SCANCODE_F11) {
                // A held key repeats its key-down, which would flip the mode back and forth;
                // repeats are swallowed too, so the game never sees the chord.
                if (!e.key.repeat) toggleFullscreen();
                return false;
            }
            if (ctrl && k.scancode == SDL_SCANCODE_F5) {
                if (!e.key.repeat) saveScreenshot(m);
                return false;
            }
            break;
        }
        default:
            break;
    }
    const PcKey key = keys_.translate(e);
    if (key.ctrlBreak) m.breakPending = true;
    m.keys.insert(m.keys.end(), key.bytes.begin(), key.bytes.end());
    return key.ctrlBreak || !key.bytes.empty();
}

void WindowHost::present(const pc::Machine& m) {
    render::Picture p = render::render(m, emulatedNow());
    // shown_ must still hold the previous picture here and in the size check below, so it is
    // replaced only after both.
    if (p == shown_) return;
    if (p.width != shown_.width || p.height != shown_.height) {
        if (native_) SDL_DestroyTexture(native_);
        native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                    p.width, p.height);
        if (!native_) fail("cannot make the screen's texture");
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
    }
    shown_ = std::move(p);
    // The pitch is bytes per row: RGB24 takes three a pixel with no padding, so a row 320 pixels
    // wide is 960 bytes.
    SDL_UpdateTexture(native_, nullptr, shown_.pixels.data(), shown_.width * 3);
    draw();
}

// Scales in two steps: native_ is enlarged into scaled_ with sharp pixels, then scaled_ is fitted
// to the window with smooth sampling.
void WindowHost::draw() {
    // Window events can arrive before the first present(), when there is no picture yet.
    if (!native_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);  // pixels, not points, on a high-DPI screen
    const Layout l = layOut(shown_.width, shown_.height, w, h);
    if (!scaled_ || l.scaledWidth != scaledWidth_ || l.scaledHeight != scaledHeight_) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    l.scaledWidth, l.scaledHeight);
        if (!scaled_) fail("cannot make the scaled screen's texture");
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaledWidth_ = l.scaledWidth;
        scaledHeight_ = l.scaledHeight;
    }
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, native_, nullptr, nullptr);
    // Back to the window; otherwise the clear and the second copy would land in scaled_ itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Blackens what the target rectangle leaves uncovered; SDL does not promise to keep the last
    // frame after a present.
    SDL_RenderClear(renderer_);
    const SDL_Rect target{l.target.x, l.target.y, l.target.w, l.target.h};
    SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

// The state is read from the window's flags, not from a copy kept here that could fall out of
// step.
void WindowHost::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowHost::saveScreenshot(const pc::Machine& m) {
    const std::string name = nextScreenshotName();
    // Rendered afresh from the machine, not taken from shown_. An empty string means success; a
    // failure is only reported and the game goes on.
    const std::string error = render::writePng(render::renderScreenshot(m), name);
    if (error.empty())
        std::cerr << "zarn2: screenshot saved as " << name << "\n";
    else
        std::cerr << "zarn2: cannot save the screenshot: " << error << "\n";
}

}  // namespace frontends
