// The terminal front-end: the emulated screen drawn cell for cell in a full-screen terminal.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/printable.h"
#include "frontends/front_ends.h"
#include "frontends/terminal/colour_mode.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/tty/session.h"
#include "frontends/tty/tty_input.h"
#include "pc/machine.h"

namespace frontends {

namespace {

using terminal::ColourMode;

// Alternate screen, no autowrap (a cell in the last column must not scroll), cursor hidden, the
// window title kept on the terminal's stack (a save or a load is told there).
constexpr std::string_view kEnter = "\x1b[22;0t\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l\x1b[23;0t";
// A terminal that does not answer at all is given this long.
constexpr pc::Nanos kQueryLimit = 150 * pc::kMilli;

// The emulated screen drawn cell for cell.
class TerminalScreen : public Presenter {
  public:
    TerminalScreen(tty::Tty& t, ColourMode mode, bool utf8)
        : tty_(t), encoder_(mode, utf8), utf8_(utf8), size_(t.size()) {}

    void present(const pc::Machine& m, pc::Nanos at) override {
        // The terminal has not taken the last frame yet: drop this one rather than queue up
        // behind it while keys wait.
        if (tty_.backlogged()) return;
        tty_.send(encoder_.encode(terminal::composeFrame(m, size_, utf8_, at)));
    }
    int writeError() const override { return tty_.writeError(); }
    // Said in the terminal's title: the rows below the game's are not always there.
    void tell(const std::string& line) override {
        tty_.send("\x1b]2;ZARN 2 - " + printable(line) + "\x07");
    }
    void invalidate() override {
        size_ = tty_.size();
        encoder_.invalidate();
    }

    bool tooSmall() const { return terminal::tooSmall(size_); }

  private:
    tty::Tty& tty_;
    terminal::FrameEncoder encoder_;
    bool utf8_;
    tty::Size size_;
};

// What comes meanwhile is taken as the answers and then dropped, never typed into the game: a
// terminal that answers with garbage (or with a Ctrl-C or Ctrl-Z among it) must not play.
ColourMode askTerminal(tty::Tty& t, std::string_view term) {
    const ColourMode fallback = term.find("256color") != std::string_view::npos
                                    ? ColourMode::Palette256
                                    : ColourMode::Ansi16;
    if (t.send(terminal::kColourQuery) != 0) return fallback;
    const pc::Nanos end = steadyNow() + kQueryLimit;
    std::string answers;
    for (pc::Nanos now = steadyNow(); now < end; now = steadyNow()) {
        const tty::Events e = t.wait(end - now);
        answers += e.input;
        const terminal::ColourAnswers a = terminal::readColourAnswers(answers);
        if (a.trueColour) return ColourMode::TrueColour;
        if (a.complete || e.endOfInput) break;
    }
    return fallback;
}

ColourMode colourMode(const Options& o, tty::Tty& t) {
    if (o.colours) return *terminal::colourModeFromName(*o.colours);
    const char* colorterm = std::getenv("COLORTERM");
    const char* term = std::getenv("TERM");
    const std::string_view termName = term ? term : "";
    if (auto m = terminal::colourModeFromEnvironment(colorterm ? colorterm : "", termName))
        return *m;
    return askTerminal(t, termName);
}

// The terminal taken over, asked for its colours, and drawn on.
class TerminalStage : public tty::Session {
  public:
    explicit TerminalStage(const Options& o) : Session(o) {
        tty().setSequences(std::string(kEnter), std::string(kLeave));
        const ColourMode mode = colourMode(o, tty());
        screen_.emplace(tty(), mode, !o.ascii && tty::localeIsUtf8());
        tty::TtyInput& keys = present(*screen_);
        keys.holdWhile([this] { return screen_->tooSmall(); });
    }

  private:
    std::optional<TerminalScreen> screen_;
};

}  // namespace

Opened openTerminal(const Options& o) {
    if (const std::string why = tty::whyNoTerminalHere(); !why.empty())
        return Opened::cannot("--terminal needs a terminal: " + why);
    return {std::make_unique<TerminalStage>(o), {}, kGameEnded};
}

}  // namespace frontends
