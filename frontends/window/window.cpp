// The window as a front-end: an SDL2 window on the real-time clock, under the key log.
#include <memory>
#include <stdexcept>

#include "frontends/front_ends.h"
#include "frontends/keylog/person_host.h"
#include "frontends/window/window_host.h"

namespace frontends {

namespace {

class WindowStage : public Stage {
  public:
    explicit WindowStage(const Options& o) : person_(window_, window_, o) {}
    pc::Host& host() override { return person_.host(); }
    pc::Outcome run(std::unique_ptr<pc::Machine>& m, const PowerOn& powerOn) override {
        return person_.run(m, powerOn);
    }

  private:
    WindowHost window_;
    PersonHost person_;
};

}  // namespace

Opened openWindow(const Options& o) {
    try {
        return {std::make_unique<WindowStage>(o), {}, kGameEnded};
    } catch (const std::runtime_error& e) {
        return Opened::cannot(e.what());
    }
}

}  // namespace frontends
