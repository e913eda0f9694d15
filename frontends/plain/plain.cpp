// Plain mode: the game as a stream of lines on the terminal's normal screen.
#include <unistd.h>

#include "frontends/frontends.h"
#include "frontends/plain/narrator.h"
#include "frontends/tty/session.h"
#include "frontends/tty/tty_host.h"
#include "pc/machine.h"

namespace frontends {

namespace {

class PlainHost : public tty::TtyHost {
  public:
    using TtyHost::TtyHost;

    void waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) override {
        if (const auto moment = plain::keyWaitMoment(m, deadline, wakeOnKey)) say(m, *moment);
        TtyHost::waitUntil(m, deadline, wakeOnKey);
    }

    void onKeyRead(pc::Machine& m) override {
        say(m, plain::Moment::Read);
        noteWriteError(m);
    }

  protected:
    void present(const pc::Machine& m) override { say(m, plain::Moment::Frame); }

  private:
    void say(const pc::Machine& m, plain::Moment moment) {
        const std::string lines = narrator_.look(m, moment);
        if (!lines.empty()) send(lines);
    }

    plain::Narrator narrator_;
};

}  // namespace

int runPlain(const Options& o) {
    tty::Tty t(STDIN_FILENO, STDOUT_FILENO);
    PlainHost host(t);
    return tty::runSession(o, t, host);
}

}  // namespace frontends
