#include "frontends/window/window.h"

#include <memory>
#include <stdexcept>

#include "frontends/common/person_host.h"
#include "frontends/common/run_game.h"
#include "frontends/window/window_host.h"

namespace frontends {

namespace {

class WindowStage : public Stage {
  public:
    WindowStage(std::unique_ptr<WindowHost> window, const Options& o)
        : window_(std::move(window)), person_(*window_, *window_, o) {}
    pc::Host& host() override { return person_.host(); }
    keylog::Session* session() override { return &person_.session(); }

  private:
    std::unique_ptr<WindowHost> window_;
    PersonHost person_;
};

}  // namespace

int playInTheWindow(const Options& o) {
    std::unique_ptr<WindowHost> window;
    try {
        window = std::make_unique<WindowHost>();
    } catch (const std::runtime_error& e) {
        return cannotStart(e.what());
    }
    WindowStage stage(std::move(window), o);
    return runGame(o, stage);
}

}  // namespace frontends
