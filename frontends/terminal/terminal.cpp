// The terminal front-end: the emulated screen drawn cell for cell in a full-screen terminal.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frontends/frontends.h"
#include "frontends/terminal/colour_mode.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/terminal/frame_pacer.h"
#include "frontends/terminal/slow_link.h"
#include "frontends/tty/session.h"
#include "frontends/tty/tty_host.h"
#include "pc/machine.h"

namespace frontends {

namespace {

using terminal::ColourMode;
using terminal::FramePacer;

// Alternate screen, no autowrap (a cell in the last column must not scroll), cursor hidden.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// A terminal that does not answer at all is given this long.
constexpr pc::Nanos kQueryLimit = 150 * pc::kMilli;

class TerminalHost : public tty::TtyHost {
  public:
    TerminalHost(tty::Tty& t, ColourMode mode, bool utf8)
        : TtyHost(t),
          encoder_(mode, utf8),
          mode_(mode),
          graphicsMode_(mode),
          utf8_(utf8),
          size_(t.size()) {}

  protected:
    void present(const pc::Machine& m) override {
        // A frame waits while the terminal has not shown enough of those before it, and goes
        // as soon as it has: the frame sent is then the newest, the ones between are dropped.
        const pc::Nanos now = realNow();
        // The budget holds back the frames of a running animation, never a new screen's first.
        if (m.mode != lastMode_) nextGraphicsAt_ = 0;
        lastMode_ = m.mode;
        held_ = true;
        retryAt_ = pc::kForever;
        if (tty_.backlogged()) return;  // the terminal is next to us, and full
        if (!pacer_.mayPresent(now)) {
            retryAt_ = pacer_.due();
            return;
        }
        const bool graphics = m.mode == pc::kModeGraphics && !terminal::tooSmall(size_);
        if (graphics && now < nextGraphicsAt_) {
            retryAt_ = nextGraphicsAt_;
            return;
        }
        held_ = false;
        encoder_.setMode(graphics ? graphicsMode_ : mode_);
        std::string out = encoder_.encode(terminal::composeFrame(m, size_, utf8_));
        if (out.empty()) return;
        // The questions' times are taken as they go: a round trip must not hold our own work.
        if (!pacer_.hasAsked()) {
            send(FramePacer::kQuestion);
            pacer_.asked(realNow(), 0);
        }
        out += FramePacer::kQuestion;
        send(out);
        pacer_.asked(realNow(), out.size());
        expectAnswer(pacer_.awaiting());
        if (graphics) {
            const terminal::GraphicsBudget budget =
                terminal::graphicsBudget(pacer_.rate(), mode_, graphicsMode_, out.size());
            graphicsMode_ = budget.mode;
            nextGraphicsAt_ = now + budget.interval;
        }
    }

    void onDeviceAttributes(pc::Machine& m) override {
        pacer_.answered(realNow());
        expectAnswer(pacer_.awaiting());
        if (pacer_.roundTrip() != pc::kForever) linkMeasured(pacer_.roundTrip());
        if (held_) present(m);
    }

    void onResize() override {
        size_ = tty_.size();
        encoder_.invalidate();
        pacer_.forget();  // after a suspend the answers may have gone to the shell
        expectAnswer(false);
    }

    void pumpEvents(pc::Machine& m, pc::Nanos timeout) override {
        if (!terminal::tooSmall(size_)) {
            if (held_ && retryAt_ != pc::kForever)
                timeout = std::min(timeout, std::max<pc::Nanos>(0, retryAt_ - realNow()));
            TtyHost::pumpEvents(m, timeout);
            if (held_ && realNow() >= retryAt_) present(m);
            return;
        }
        // The game waits until it can be seen; what is typed meanwhile was typed blind.
        const std::size_t typed = m.keys.size();
        while (terminal::tooSmall(size_) && !m.breakPending) {
            present(m);
            TtyHost::pumpEvents(m, pc::kForever);
            m.keys.resize(typed);
        }
    }

  private:
    terminal::FrameEncoder encoder_;
    terminal::FramePacer pacer_;
    ColourMode mode_;          // the terminal's colours: every text screen's
    ColourMode graphicsMode_;  // the graphic screens', fewer over a slow link
    bool utf8_;
    tty::Size size_;
    bool held_ = false;  // a frame waits for the terminal
    pc::Nanos retryAt_ = pc::kForever;
    pc::Nanos nextGraphicsAt_ = 0;
    std::uint8_t lastMode_ = pc::kModeText;
};

// `answers` gets what came meanwhile: the answers, and any keys typed.
ColourMode askTerminal(tty::Tty& t, std::string_view term, std::string& answers) {
    const ColourMode fallback = term.find("256color") != std::string_view::npos
                                    ? ColourMode::Palette256
                                    : ColourMode::Ansi16;
    if (t.send(terminal::kColourQuery) != 0) return fallback;
    const pc::Nanos end = tty::monotonicNow() + kQueryLimit;
    for (pc::Nanos now = tty::monotonicNow(); now < end; now = tty::monotonicNow()) {
        const tty::Events e = t.wait(end - now);
        answers += e.input;
        bool complete = false;
        const bool keeps = terminal::answerKeepsTrueColour(answers, complete);
        if (keeps) return ColourMode::TrueColour;
        if (complete || e.endOfInput) break;
    }
    return fallback;
}

ColourMode colourMode(const Options& o, tty::Tty& t, std::string& typed) {
    if (o.colours) return *terminal::colourModeFromName(*o.colours);
    const char* colorterm = std::getenv("COLORTERM");
    const char* term = std::getenv("TERM");
    const std::string_view termName = term ? term : "";
    if (auto m = terminal::colourModeFromEnvironment(colorterm ? colorterm : "", termName))
        return *m;
    return askTerminal(t, termName, typed);
}

}  // namespace

int runTerminal(const Options& o) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("zarn2: --terminal needs a terminal on standard input and output\n", stderr);
        return 2;
    }
    tty::Tty t(STDIN_FILENO, STDOUT_FILENO);
    t.setSequences(std::string(kEnter), std::string(kLeave));
    std::string typed;
    const ColourMode mode = colourMode(o, t, typed);
    TerminalHost host(t, mode, !o.ascii && tty::localeIsUtf8());
    host.typedAhead(std::move(typed));
    return tty::runSession(o, t, host);
}

}  // namespace frontends
