// The window as a front-end: an SDL2 window on the real-time clock.
#include <memory>
#include <stdexcept>

#include "frontends/common/realtime_clock.h"
#include "frontends/front_ends.h"
#include "frontends/window/window_host.h"

namespace frontends {

namespace {

class WindowStage : public Stage {
  public:
    WindowStage() : clock_(window_, window_) {}
    pc::Host& host() override { return clock_; }

  private:
    WindowHost window_;
    RealTimeClock clock_;
};

}  // namespace

Opened openWindow(const Options&) {
    try {
        return {std::make_unique<WindowStage>(), {}, kGameEnded};
    } catch (const std::runtime_error& e) {
        return Opened::cannot(e.what());
    }
}

}  // namespace frontends
