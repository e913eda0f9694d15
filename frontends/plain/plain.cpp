// Plain mode: the game as a stream of lines on the terminal's normal screen.
#include <cstring>
#include <memory>

#include "frontends/common/printable.h"
#include "frontends/front_ends.h"
#include "frontends/plain/narrator.h"
#include "frontends/tty/session.h"
#include "frontends/tty/tty_input.h"
#include "pc/machine.h"

namespace frontends {

namespace {

// The narrator speaks at every frame, every key wait and every key read.
class PlainScreen : public Presenter {
  public:
    explicit PlainScreen(tty::Tty& t) : tty_(t) {}

    void present(const pc::Machine& m, pc::Nanos) override { say(m, plain::Moment::Frame); }
    void keyWanted(const pc::Machine& m, bool poll) override {
        say(m, poll ? plain::Moment::Poll : plain::Moment::Wait);
    }
    void keyRead(const pc::Machine& m) override { say(m, plain::Moment::Read); }
    int writeError() const override { return tty_.writeError(); }
    void tell(const std::string& line) override {
        tty_.send("[zarn2: " + printable(line, true) + "]\n");
    }

  private:
    void say(const pc::Machine& m, plain::Moment moment) {
        const std::string lines = narrator_.look(m, moment);
        if (!lines.empty()) tty_.send(lines);
    }

    tty::Tty& tty_;
    plain::Narrator narrator_;
};

class PlainStage : public tty::Session {
  public:
    explicit PlainStage(const Options& o) : Session(o), screen_(tty()) {
        if (tty().setupError() == 0) play(readKeys(screen_), screen_);
    }

  private:
    PlainScreen screen_;
};

}  // namespace

Opened openPlain(const Options& o) {
    auto stage = std::make_unique<PlainStage>(o);
    if (const int e = stage->tty().setupError(); e != 0)
        return Opened::cannot(std::string("cannot take over the terminal: ") + std::strerror(e));
    return {std::move(stage), {}, kGameEnded};
}

}  // namespace frontends
