#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "frontends/common/realtime_clock.h"
#include "frontends/common/run_game.h"
#include "frontends/frontends.h"
#include "frontends/window/window_host.h"

namespace frontends {

namespace {

class WindowStage : public Stage {
  public:
    explicit WindowStage(std::unique_ptr<WindowHost> window)
        : window_(std::move(window)), clock_(*window_, *window_) {}
    pc::Host& host() override { return clock_; }

  private:
    std::unique_ptr<WindowHost> window_;
    RealTimeClock clock_;
};

}  // namespace

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int runWindow(const Options& o) {
    std::unique_ptr<WindowHost> window;
    try {
        window = std::make_unique<WindowHost>();
    } catch (const std::runtime_error& e) {
        return cannotStart(e.what());
    }
    WindowStage stage(std::move(window));
    return runGame(o, stage);
}

}  // namespace frontends
