// Plain mode: the game as a stream of lines on the terminal's normal screen.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frontends/common/menu_lines.h"
#include "frontends/common/narrator.h"
#include "frontends/common/printable.h"
#include "frontends/common/run_game.h"
#include "frontends/keylog/log_link.h"
#include "frontends/options.h"
#include "frontends/tty/tty_input.h"
#include "frontends/tty/tty_stage.h"
#include "pc/machine.h"

namespace frontends {

namespace {

// The narrator speaks at every frame, every key wait and every key read.
class PlainScreen : public Presenter {
  public:
    explicit PlainScreen(tty::Tty& t) : tty_(t) {}

    void present(const pc::Machine& m, pc::Nanos) override {
        if (!menu_) say(m, Moment::Frame);
    }
    void keyWanted(const pc::Machine& m, bool poll) override {
        say(m, poll ? Moment::Poll : Moment::Wait);
        // After what the screen says, so that it is heard in its place.
        if (!hint_.empty()) tell(std::exchange(hint_, {}));
    }
    void keyRead(const pc::Machine& m) override { say(m, Moment::Read); }
    int writeError() const override { return tty_.writeError(); }
    void tell(const std::string& line) override {
        tty_.send("[zarn2: " + printable(line, true) + "]\n");
    }
    void hint(const std::string& line) override { hint_ = line; }
    void share(const std::string& log) override { tell(keylog::sharedLink(log)); }
    void showSpeed(int rate) override { tell(speedLine(rate)); }
    // The menu as numbered lines: a page whole when it opens, only the chosen line after a move.
    bool drawsMenu() const override { return true; }
    void showMenu(const menu::View* view) override {
        if (!view) {
            menu_.reset();
            return;
        }
        const bool same = menu_ && menu::sameLines(*menu_, *view);
        if (same && menu_->selected == view->selected) return;
        tty_.send(same ? menu::chosenLine(*view) : menu::asLines(*view));
        menu_ = *view;
    }
    // After a load, an undo or the menu, the screen is told whole, with its cue.
    void retell() override { narrator_ = Narrator{}; }
    bool repeat(const pc::Machine& m) override {
        tty_.send(narrator_.retell(m));
        return true;
    }

  private:
    void say(const pc::Machine& m, Moment moment) {
        const std::string lines = narrator_.look(m, moment);
        if (!lines.empty()) tty_.send(lines);
    }

    tty::Tty& tty_;
    Narrator narrator_;
    std::optional<menu::View> menu_;
    std::string hint_;  // told at the coming key wait
};

class PlainStage : public tty::TtyStage {
  public:
    PlainStage(const Options& o, const StartLog& start)
        : TtyStage(personStart(o, start)), screen_(tty()) {
        if (tty().setupError() == 0) connect(readKeys(screen_), screen_);
    }

  private:
    PlainScreen screen_;
};

}  // namespace

Opened openPlain(const Options& o, const StartLog& start) {
    auto stage = std::make_unique<PlainStage>(o, start);
    if (const int e = stage->tty().setupError(); e != 0)
        return Opened::cannot(std::string("cannot take over the terminal: ") + std::strerror(e));
    return {std::move(stage), {}, kGameEnded};
}

}  // namespace frontends
