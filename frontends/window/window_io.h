// The window: an SDL2 window that shows the VGA screen and types into the PC's keyboard.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/layout.h"
#include "frontends/common/overlay.h"
#include "frontends/common/realtime_clock.h"
#include "frontends/window/keys.h"
#include "frontends/window/scaler.h"
#include "render/picture.h"

namespace frontends {

class X11Picture;
class X11Wait;

// The window's input and output: both the input source and the presenter of its real-time clock
// (not a host: the real-time clock is).
class WindowIo : public InputSource, public Presenter {
  public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    WindowIo();
    ~WindowIo() override;
    WindowIo(const WindowIo&) = delete;
    WindowIo& operator=(const WindowIo&) = delete;

    // Closing the window ends the program at once with exit status 0 (a ProgramHalt, as the
    // quit screen's Halt(0)), so it unwinds to runProgram like every other end.
    void pump(pc::Port& port, pc::Nanos timeout) override;
    // The window closed (SDL's quit, which closing the last window and SIGINT or SIGTERM make),
    // or Ctrl-Break outside the menu, among the events that stay queued for the next pump.
    void lookForEnd() override;
    void present(const pc::Machine& m, pc::Nanos at) override;
    // Told in the notice band over the picture's blank row (the title keeps the game's name).
    void tell(const std::string& line) override;
    // The link copied to the desktop's clipboard and told in the notice band.
    void share(const std::string& log) override;
    void hint(const std::string& line) override;
    void showSpeed(int rate) override { notices_.speed(rate); }
    bool drawsMenu() const override { return true; }
    void showMenu(const menu::View* view) override;
    bool canGoFullscreen() const override { return true; }
    void toggleFullscreen() override;
    // The cursor's and the characters' blink, and the notice going.
    pc::Nanos nextIdleChange(const pc::Machine& m, pc::Nanos at) const override {
        return std::min(render::nextBlink(m, at, true), notices_.goesAt(at, steadyNow()));
    }
    // In the notice band over the last frame, drawn at once: no frame comes while it is said.
    void loading(const std::string& line) override;

  private:
    // How long SDL is to wait for events (ms, -1: no limit) after the window waited on the X
    // server itself where it may; nullopt when nothing came in all of `ms` (SDL is not asked).
    std::optional<int> waitOnTheServer(int ms);
    // Handles one event; true when it delivered a key, so that later events wait for the game.
    bool handle(pc::Port& port, const SDL_Event& e);
    // Shows the picture; `whole` after a resize, an expose or the way back from being hidden.
    void draw(bool whole, render::Rows changed = {0, 1 << 30});
    void drawOnTheCpu(bool whole, render::Rows changed);
    // The scaler's box and the black bars around it into SDL's surface of the window.
    void showOnTheSurface(SDL_Surface* surface, const Layout& l, Box changed, bool whole);
    void drawOnTheGpu();
    // The picture scaled by whole numbers on the GPU; the texture to copy to the window.
    SDL_Texture* scaledByRenderer(const Layout& l);
    void saveScreenshot(const pc::Machine& m);
    // What the window shows: the game's screen itself, or the copy with the overlay over it.
    const render::Picture& shown() const { return shownOverlay_.empty ? game_ : overlaid_; }

    SDL_Window* window_ = nullptr;
    // Drawn by the CPU: scaled here, and only the rectangle that changed goes to the display
    // server, put into the window by X11 requests where it can be, else through the window's
    // own surface.
    Scaler scaler_;
    Layout surfaceLayout_;
    std::unique_ptr<X11Picture> xPicture_;
    // Drawn on the GPU by SDL's renderer, from two textures.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* native_ = nullptr;  // the picture at its own size, sampled sharply
    SDL_Texture* scaled_ = nullptr;  // the same scaled by whole numbers, sampled smoothly
    int scaledWidth_ = 0, scaledHeight_ = 0;
    // The rows of the picture that the textures do not show yet (from == to: none), and whether
    // the scaled one missed pictures altogether (drawn from the native one alone meanwhile).
    render::Rows stale_;
    bool scaledBehind_ = true;
    render::PictureInputs shownInputs_;
    render::Picture game_;      // the game's screen, redrawn where it changed
    render::Picture overlaid_;  // the same with the overlay over it, while there is one
    Notices notices_;
    std::optional<menu::View> menu_;
    std::string pictureFile_;  // the thumbnail of the menu's chosen slot, read from its file
    std::shared_ptr<const render::Picture> picture_;
    Overlay shownOverlay_;
    int bandRow_ = kOverlayRows - 1;  // where the notice band was, on the last frame
    KeyTranslator keys_;
    std::unique_ptr<X11Wait> xWait_;
    pc::Nanos heardAt_ = 0;   // when SDL last gave an event
    pc::Nanos lookedAt_ = 0;  // when SDL last looked for events
};

}  // namespace frontends
