#include "frontends/window/window_io.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "frontends/common/layout.h"
#include "frontends/common/output_file.h"
#include "frontends/common/screen_text.h"
#include "frontends/common/thumbnail.h"
#include "frontends/keylog/log_link.h"
#include "frontends/window/display.h"
#include "frontends/window/display_lost.h"
#include "frontends/window/drawing.h"
#include "frontends/window/identity.h"
#include "frontends/window/x11_picture.h"
#include "frontends/window/x11_wait.h"
#include "lang/catalogue.h"
#include "pc/halt.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "render/png.h"

namespace frontends {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

WindowIo::WindowIo() {
    const DrawingClues clues = lookForDrawingClues();
    const Drawing drawing = chooseDrawing(clues);
    // Where the CPU draws through SDL's window surface, SDL keeps it in shared memory with the X
    // server, not in a texture of a renderer that would redo the work.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (const std::string why = startVideo(); !why.empty()) throw std::runtime_error(why);
    endCleanlyWhenTheDisplayIsLost();
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Box size = firstWindowSize(usable.w, usable.h);
    // A GPU renderer on a window made without OpenGL would make SDL destroy the window and make
    // it again.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (drawing == Drawing::OnTheGpu ? SDL_WINDOW_OPENGL : 0);
    window_ = SDL_CreateWindow("ZARN 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, flags);
    if (!window_) fail("cannot open a window");
    showIcon(window_);
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (drawing == Drawing::OnTheGpu) {
        // No vsync: the emulated PC's clock says when a frame is due, not the monitor's.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) fail("cannot draw into the window");
    } else if (clues.renderDriver.empty()) {
        // SDL_RENDER_DRIVER=software asks for SDL's own drawing.
        xPicture_ = X11Picture::of(window_);
    }
    xWait_ = X11Wait::of(window_);
    SDL_StartTextInput();
}

WindowIo::~WindowIo() {
    xPicture_.reset();
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (native_) SDL_DestroyTexture(native_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowIo::pump(pc::Port& port, pc::Nanos timeout) {
    // Rounded up: a wait cut short by rounding would only come back to wait the rest.
    const int ms = timeout == pc::kForever ? -1
                   : timeout <= 0          ? 0
                                           : static_cast<int>(std::min<pc::Nanos>(
                                        (timeout + pc::kMilli - 1) / pc::kMilli, 1 << 30));
    const std::optional<int> sdlWaits = waitOnTheServer(ms);
    if (!sdlWaits) return;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, *sdlWaits)) return;
    heardAt_ = steadyNow();
    if (handle(port, e)) return;
    while (SDL_PollEvent(&e)) {
        if (handle(port, e)) return;
    }
}

void WindowIo::lookForEnd() {
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) throw pc::ProgramHalt{0, {}};
    if (menuOpen()) return;
    // All the key presses queued, however many a held key's repeats have made.
    std::vector<SDL_Event> keys(64);
    int n = 0;
    while ((n = SDL_PeepEvents(keys.data(), static_cast<int>(keys.size()), SDL_PEEKEVENT,
                               SDL_KEYDOWN, SDL_KEYDOWN)) == static_cast<int>(keys.size()))
        keys.resize(keys.size() * 2);
    for (int i = 0; i < n; ++i)
        if (isCtrlBreak(keys[static_cast<std::size_t>(i)].key.keysym))
            throw pc::ProgramHalt{kCtrlBreak, {}};
}

std::optional<int> WindowIo::waitOnTheServer(int ms) {
    // Only once the window has been left alone for a while: while a person types, SDL's own wait
    // serves what SDL looks after besides the server (an input method's answers to keys). And
    // never longer than SDL may go without looking: it keeps the screen saver off as it looks.
    constexpr pc::Nanos kLeftAlone = pc::kSecond, kLookAtLeastEvery = 10 * pc::kSecond;
    const pc::Nanos now = steadyNow();
    if (!xWait_ || ms == 0 || now - heardAt_ < kLeftAlone ||
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        lookedAt_ = now;
        return ms;
    }
    const int untilLook =
        static_cast<int>(std::max<pc::Nanos>(lookedAt_ + kLookAtLeastEvery - now, 0) / pc::kMilli);
    const int limit = ms < 0 ? untilLook : std::min(ms, untilLook);
    // SDL looks at once where something came, and where the wait ended to let it look.
    if (!xWait_->comesWithin(limit) && limit == ms) return std::nullopt;
    lookedAt_ = steadyNow();
    return 0;
}

bool WindowIo::handle(pc::Port& port, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            throw pc::ProgramHalt{0, {}};
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The textures' contents are gone: made again, all of the picture goes up.
            if (scaled_) SDL_DestroyTexture(std::exchange(scaled_, nullptr));
            if (native_) SDL_DestroyTexture(std::exchange(native_, nullptr));
            draw(true);
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw pc::ProgramHalt{0, {}};
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Alt+Tab away: the Alt release goes to another window, so forget it here.
                SDL_SetModState(KMOD_NONE);
                keys_.reset();
                holdFastForward(false);
            }
            draw(true);  // resized, exposed or restored: the picture follows
            return false;
        case SDL_KEYUP:
            if (e.key.keysym.scancode != SDL_SCANCODE_TAB) break;
            holdFastForward(false);
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            const bool alt = (k.mod & KMOD_ALT) != 0, ctrl = (k.mod & KMOD_CTRL) != 0;
            // Tab is the fast-forward key while it is held, never the game's.
            if (k.scancode == SDL_SCANCODE_TAB && !alt && !ctrl) {
                holdFastForward(true);
                return true;
            }
            if ((alt &&
                 (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) ||
                k.scancode == SDL_SCANCODE_F11) {
                if (!e.key.repeat) toggleFullscreen();
                return false;
            }
            if (ctrl && k.scancode == SDL_SCANCODE_F5) {
                if (!e.key.repeat) saveScreenshot(port.machine());
                return false;
            }
            // The events after a chord wait in SDL's queue: after a load or an undo they belong
            // to the game it brings back.
            if (ctrl && k.sym >= SDLK_a && k.sym <= SDLK_z && !e.key.repeat &&
                chord(static_cast<char>(k.sym)))
                return true;
            break;
        }
        default:
            break;
    }
    const PcKey key = keys_.translate(e);
    if (key.ctrlBreak) pressBreak(port);
    type(port, key.bytes);
    return key.ctrlBreak || !key.bytes.empty();
}

void WindowIo::tell(const std::string& line) {
    notices_.tell(line, steadyNow());
}

void WindowIo::share(const std::string& log) {
    tell(keylog::sharedLink(
        log, [](const std::string& link) { return SDL_SetClipboardText(link.c_str()) == 0; }));
}

void WindowIo::loading(const std::string& line) {
    // While a long replay runs no frame of the game comes: the line is drawn at once in the band
    // over the last one (the title keeps the game's name), and the next frame draws over it.
    // Before the first frame (a long save resumed) the band is over a black screen.
    if (line.empty()) return;
    shownOverlay_ = overlayOf(nullptr, line, bandRow_);
    overlaid_ = game_.pixels.empty()
                    ? render::Picture{render::kTextWidth, render::kTextHeight,
                                      std::vector<render::Rgb>(static_cast<std::size_t>(
                                          render::kTextWidth * render::kTextHeight))}
                    : game_;
    drawOverlay(shownOverlay_, overlaid_);
    stale_ = {0, overlaid_.height};  // the GPU's textures take all of it
    draw(true);
}

void WindowIo::hint(const std::string& line) {
    notices_.hint(line);
}

void WindowIo::showMenu(const menu::View* view) {
    menu_ = view ? std::optional<menu::View>(*view) : std::nullopt;
    const std::string file = view ? view->picture : std::string();
    if (file == pictureFile_) return;
    pictureFile_ = file;
    picture_.reset();
    // A thumbnail that cannot be read (gone, or not one of ours) leaves its room empty.
    render::Picture p;
    if (!file.empty() && render::readPng(file, p).empty() && p.width == kThumbnailWidth &&
        p.height == kThumbnailHeight)
        picture_ = std::make_shared<const render::Picture>(std::move(p));
}

void WindowIo::present(const pc::Machine& m, pc::Nanos at) {
    render::PictureInputs inputs = render::pictureInputs(m, at);
    bandRow_ = noticeRow(m);
    Overlay overlay =
        overlayOf(menu_ ? &*menu_ : nullptr, notices_.shown(steadyNow()), bandRow_, true, picture_);
    const bool sameOverlay = overlay == shownOverlay_;
    if (sameOverlay && inputs == shownInputs_) return;
    // A blink alone, with nothing drawn over the game, turns a known band of rows: only those
    // are compared and sent again.
    const bool bare = overlay.empty && sameOverlay;
    const render::Rows changed =
        bare ? render::changedRows(m, shownInputs_, inputs) : render::Rows{0, render::kTextHeight};
    if (!(inputs == shownInputs_)) render::renderInto(m, at, game_, &shownInputs_);
    shownInputs_ = std::move(inputs);
    if (!overlay.empty) {
        overlaid_ = game_;
        drawOverlay(overlay, overlaid_);
    }
    shownOverlay_ = overlay;
    stale_ = stale_.from < stale_.to ? render::Rows{std::min(stale_.from, changed.from),
                                                    std::max(stale_.to, changed.to)}
                                     : changed;
    draw(false, changed);
}

void WindowIo::draw(bool whole, render::Rows changed) {
    // Minimised or hidden, a frame is seen by nobody; restoring the window draws the latest.
    if (shown().pixels.empty() ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0)
        return;
    if (renderer_)
        drawOnTheGpu();
    else
        drawOnTheCpu(whole, changed);
}

void WindowIo::drawOnTheCpu(bool whole, render::Rows rows) {
    const render::Picture& picture = shown();
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;
    if (xPicture_) {
        SDL_GetWindowSize(window_, &w, &h);  // on X11 points are pixels
    } else {
        // Valid until the window's size changes; SDL makes a new one then.
        surface = SDL_GetWindowSurface(window_);
        if (!surface) fail("cannot draw into the window");
        w = surface->w;
        h = surface->h;
    }
    const Layout l = layOut(picture.width, picture.height, w, h);
    if (l.target.w <= 0 || l.target.h <= 0) return;  // nothing to draw into
    if (whole || !(l == surfaceLayout_) || scaler_.width() != l.target.w) {
        scaler_.setLayout(picture.width, picture.height, l);
        surfaceLayout_ = l;
        whole = true;
    }
    const Box changed = scaler_.update(picture, rows.from, rows.to);
    if (!xPicture_) return showOnTheSurface(surface, l, changed, whole);
    if (whole) xPicture_->blackAround(l.target, w, h);
    const Box part = whole ? Box{0, 0, scaler_.width(), scaler_.height()} : changed;
    xPicture_->put(scaler_.row(0), scaler_.width(), part, l.target.x + part.x, l.target.y + part.y);
    xPicture_->flush();
}

void WindowIo::showOnTheSurface(SDL_Surface* surface, const Layout& l, Box changed, bool whole) {
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars
    if (changed.w > 0) {
        auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                   (l.target.y + changed.y) * surface->pitch +
                   (l.target.x + changed.x) * surface->format->BytesPerPixel;
        const int fromPitch = scaler_.width() * static_cast<int>(sizeof(Scaler::Pixel));
        SDL_ConvertPixels(changed.w, changed.h, SDL_PIXELFORMAT_RGB888,
                          scaler_.row(changed.y) + changed.x, fromPitch, surface->format->format,
                          to, surface->pitch);
    }
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (changed.w > 0) {
        const SDL_Rect r{l.target.x + changed.x, l.target.y + changed.y, changed.w, changed.h};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
}

void WindowIo::drawOnTheGpu() {
    const render::Picture& picture = shown();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);  // pixels, not points, on a high-DPI screen
    const Layout l = layOut(picture.width, picture.height, w, h);
    if (l.target.w <= 0 || l.target.h <= 0) return;  // nothing to draw into
    SDL_Texture* texture = scaledByRenderer(l);
    if (!(l.target == Box{0, 0, w, h})) {  // letterboxed: the bars are black
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect target{l.target.x, l.target.y, l.target.w, l.target.h};
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

SDL_Texture* WindowIo::scaledByRenderer(const Layout& l) {
    const render::Picture& picture = shown();
    int w = 0, h = 0;
    if (native_) SDL_QueryTexture(native_, nullptr, nullptr, &w, &h);
    if (!native_ || w != picture.width || h != picture.height) {
        if (native_) SDL_DestroyTexture(native_);
        // The renderers' own pixel format: no conversion on every copy.
        native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    picture.width, picture.height);
        if (!native_) fail("cannot make the screen's texture");
        stale_ = {0, picture.height};
        scaledBehind_ = true;
    }
    // Only the rows that changed go up again: a blink's band, not the whole picture.
    const render::Rows rows{std::max(stale_.from, 0), std::min(stale_.to, picture.height)};
    stale_ = {};
    if (rows.from < rows.to) {
        const SDL_Rect band{0, rows.from, picture.width, rows.to - rows.from};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(native_, &band, &pixels, &pitch) != 0) fail("cannot update the screen");
        for (int y = rows.from; y < rows.to; ++y) {
            const render::Rgb* from = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         (y - rows.from) * pitch);
            for (int x = 0; x < picture.width; ++x, ++from)
                row[x] = (std::uint32_t{from->r} << 16) | (std::uint32_t{from->g} << 8) | from->b;
        }
        SDL_UnlockTexture(native_);
    }
    if (l.scaledWidth == picture.width && l.scaledHeight == picture.height) {
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeLinear);  // no whole scale fits: smooth only
        scaledBehind_ = true;
        return native_;
    }
    if (!scaled_ || l.scaledWidth != scaledWidth_ || l.scaledHeight != scaledHeight_) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    l.scaledWidth, l.scaledHeight);
        if (!scaled_) fail("cannot make the scaled screen's texture");
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaledWidth_ = l.scaledWidth;
        scaledHeight_ = l.scaledHeight;
        scaledBehind_ = true;
    }
    // The same rows scaled by the whole number, into the scaled texture, which keeps the rest.
    const render::Rows scaledRows =
        std::exchange(scaledBehind_, false) ? render::Rows{0, picture.height} : rows;
    if (scaledRows.from < scaledRows.to) {
        const int k = l.scaledHeight / picture.height;
        const SDL_Rect from{0, scaledRows.from, picture.width, scaledRows.to - scaledRows.from};
        const SDL_Rect to{0, scaledRows.from * k, l.scaledWidth, from.h * k};
        SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer_, scaled_);
        SDL_RenderCopy(renderer_, native_, &from, &to);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    return scaled_;
}

void WindowIo::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowIo::saveScreenshot(const pc::Machine& m) {
    // In the folder zarn2 was started from, under the first number not taken.
    const std::string name =
        createNumberedFile("zarn2-", ".png", render::encodePng(render::renderScreenshot(m)));
    const std::string told =
        name.empty() ? lang::message("nelze ulozit snimek obrazovky: %s", {std::strerror(errno)})
                     : lang::message("snimek obrazovky ulozen jako %s", {name});
    std::cerr << "zarn2: " << told << "\n";
    tell(told);
}

}  // namespace frontends
