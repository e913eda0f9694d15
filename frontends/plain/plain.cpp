// Plain mode: the game as a stream of lines on the terminal's normal screen.
#include <unistd.h>

#include <cstring>
#include <string>

#include "frontends/common/printable.h"
#include "frontends/frontends.h"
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
    void tell(const std::string& line) override { tty_.send("[zarn2: " + printable(line) + "]\n"); }

  private:
    void say(const pc::Machine& m, plain::Moment moment) {
        const std::string lines = narrator_.look(m, moment);
        if (!lines.empty()) tty_.send(lines);
    }

    tty::Tty& tty_;
    plain::Narrator narrator_;
};

}  // namespace

int runPlain(const Options& o) {
    tty::Tty t(STDIN_FILENO, STDOUT_FILENO);
    if (const int e = t.setupError(); e != 0)
        return cannotStart(std::string("cannot take over the terminal: ") + std::strerror(e));
    PlainScreen screen(t);
    tty::TtyInput keys(t, screen);
    tty::Session session(t, keys, keys, screen, o);
    return runGame(o, session);
}

}  // namespace frontends
