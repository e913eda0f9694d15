// The window: an SDL2 window that shows the VGA screen and types into the PC's keyboard.
#pragma once

#include <SDL.h>

#include <string>

#include "frontends/common/realtime_clock.h"
#include "frontends/window/keys.h"
#include "frontends/window/layout.h"
#include "frontends/window/scaler.h"
#include "render/picture.h"

namespace frontends {

// The window is both the input source and the presenter of its real-time clock.
class WindowHost : public InputSource, public Presenter {
  public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    WindowHost();
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Closing the window ends the program at once with exit status 0 (a ProgramHalt, as the
    // quit screen's Halt(0)), so it unwinds to runProgram like every other end.
    void pump(pc::Machine& m, pc::Nanos timeout) override;
    void present(const pc::Machine& m, pc::Nanos at) override;
    // Said in the window's title, the one place outside the picture.
    void tell(const std::string& line) override;

  private:
    // Handles one event; true when it delivered a key, so that later events wait for the game.
    bool handle(pc::Machine& m, const SDL_Event& e);
    void draw();
    // The picture scaled to the layout's box, by the CPU or by the renderer; the texture to copy.
    SDL_Texture* scaledOnCpu(const Layout& l);
    SDL_Texture* scaledByRenderer(const Layout& l);
    void toggleFullscreen();
    void saveScreenshot(const pc::Machine& m);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // SDL's software renderer: the CPU scales, and only what changed.
    bool cpuScaling_ = false;
    Scaler scaler_;
    SDL_Texture* box_ = nullptr;  // the scaled picture, copied as it is
    Layout boxLayout_;
    // Otherwise the renderer scales, from two textures.
    SDL_Texture* native_ = nullptr;  // the picture at its own size, sampled sharply
    SDL_Texture* scaled_ = nullptr;  // the same scaled by whole numbers, sampled smoothly
    int scaledWidth_ = 0, scaledHeight_ = 0;
    bool nativeStale_ = false;
    render::PictureInputs shownInputs_;
    render::Picture shown_;
    KeyTranslator keys_;
};

}  // namespace frontends
