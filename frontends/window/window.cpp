// The window as a front-end: an SDL2 window on the real-time clock, under the key log.
#include "frontends/window/window.h"

#include <memory>
#include <stdexcept>

#include "frontends/common/live_game.h"
#include "frontends/common/run_game.h"
#include "frontends/options.h"
#include "frontends/window/window_io.h"

namespace frontends {

namespace {

class WindowStage : public Stage {
  public:
    WindowStage(const Options& o, const StartLog& start)
        : person_(window_, window_, personStart(o, start)) {}
    pc::Host& host() override { return person_.host(); }
    keylog::Session* session() override { return &person_.session(); }

  private:
    WindowIo window_;
    LiveGame person_;
};

}  // namespace

Opened openTheWindow(const Options& o, const StartLog& start) {
    try {
        return {std::make_unique<WindowStage>(o, start), {}, kGameEnded};
    } catch (const std::runtime_error& e) {
        return Opened::cannot(e.what());
    }
}

}  // namespace frontends
