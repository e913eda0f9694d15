// The terminal front-end: the emulated screen drawn cell for cell in a full-screen terminal.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "frontends/common/overlay.h"
#include "frontends/common/printable.h"
#include "frontends/common/run_game.h"
#include "frontends/keylog/log_link.h"
#include "frontends/options.h"
#include "frontends/terminal/colour_mode.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "frontends/terminal/frame_pacer.h"
#include "frontends/terminal/slow_link.h"
#include "frontends/tty/tty_input.h"
#include "frontends/tty/tty_stage.h"
#include "pc/machine.h"
#include "render/picture.h"

namespace frontends {

namespace {

using terminal::ColourMode;
using terminal::FramePacer;

// Alternate screen, no autowrap (a cell in the last column must not scroll), cursor hidden, the
// window title kept on the terminal's stack (a save or a load is told there).
constexpr std::string_view kEnter = "\x1b[22;0t\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l\x1b[23;0t";
// A terminal that does not answer at all is given this long.
constexpr pc::Nanos kQueryLimit = 150 * pc::kMilli;

// The emulated screen drawn cell for cell, paced by what the terminal has shown.
class TerminalScreen : public Presenter {
  public:
    TerminalScreen(tty::Tty& t, ColourMode mode, bool utf8)
        : tty_(t),
          encoder_(mode, utf8),
          mode_(mode),
          graphicsMode_(mode),
          utf8_(utf8),
          size_(t.size()) {}

    void present(const pc::Machine& m, pc::Nanos at) override {
        // A frame waits while the terminal has not shown enough of those before it, and goes
        // as soon as it has: the frame sent is then the newest, the ones between are dropped.
        const pc::Nanos now = steadyNow();
        lastAt_ = at;
        lastReal_ = now;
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
        const bool graphics = m.mode == pc::kModeGraphics && !tooSmall();
        if (graphics && now < nextGraphicsAt_) {
            retryAt_ = nextGraphicsAt_;
            return;
        }
        held_ = false;
        encoder_.setMode(graphics ? graphicsMode_ : mode_);
        const terminal::Frame frame = withOverlay(m, terminal::composeFrame(m, size_, utf8_, at));
        // A terminal larger than the frame shows it in its middle.
        encoder_.setOrigin(std::max(0, (size_.columns - frame.columns) / 2),
                           std::max(0, (size_.rows - frame.rows) / 2));
        std::string out = encoder_.encode(frame);
        if (out.empty()) return;
        // The questions' times are taken as they go: a round trip must not hold our own work.
        if (!pacer_.hasAsked()) {
            tty_.send(FramePacer::kQuestion);
            pacer_.asked(steadyNow(), 0);
        }
        if (!pacer_.silent()) out += FramePacer::kQuestion;  // a silent one is asked no more
        tty_.send(out);
        pacer_.asked(steadyNow(), out.size());
        keys_->setAnswersOwed(pacer_.owed());
        if (graphics) {
            const terminal::GraphicsBudget budget =
                terminal::graphicsBudget(pacer_.rate(), mode_, graphicsMode_, out.size());
            graphicsMode_ = budget.mode;
            nextGraphicsAt_ = now + budget.interval;
        }
    }
    int writeError() const override { return tty_.writeError(); }
    // Told in the notice band: the row under the game's screen where the terminal has one, else
    // a row of the screen that holds no text.
    void tell(const std::string& line) override { notices_.tell(printable(line), steadyNow()); }
    void hint(const std::string& line) override { notices_.hint(printable(line)); }
    // Told in the notice band, and handed to the terminal's clipboard where it keeps one (OSC
    // 52; a terminal without one ignores it): the band is narrower than a link.
    void share(const std::string& log) override {
        tell(keylog::sharedLink(log, [&](const std::string& link) {
            tty_.send("\x1b]52;c;" + keylog::base64(link) + "\x07");
            return false;  // whether the terminal took it is not known
        }));
    }
    void showSpeed(int rate) override { notices_.speed(rate); }
    bool drawsMenu() const override { return true; }
    void showMenu(const menu::View* view) override {
        menu_ = view ? std::optional<menu::View>(*view) : std::nullopt;
    }
    void invalidate() override {
        size_ = tty_.size();
        encoder_.invalidate();
        pacer_.forget();  // after a suspend the answers may have gone to the shell
        keys_->setAnswersOwed(0);
        // Drawn anew at once, also at a key wait that would otherwise sleep until a key.
        held_ = true;
        retryAt_ = 0;
    }
    // The terminal shows the cursor itself: only blinking characters change with time, and the
    // notice going.
    pc::Nanos nextIdleChange(const pc::Machine& m, pc::Nanos at) const override {
        return std::min(render::nextBlink(m, at, false), notices_.goesAt(at, steadyNow()));
    }
    // In the terminal's title, which changes while no frame can be drawn.
    void loading(const std::string& line) override {
        tty_.send("\x1b]2;ZARN 2" + (line.empty() ? "" : " - " + printable(line)) + "\x07");
    }

    // The keys tell the screen of the terminal's answers; the screen tells the keys when an
    // answer is owed and how far away the terminal is.
    void pairWith(tty::TtyInput& keys) {
        keys_ = &keys;
        keys.onDeviceAttributes([this](const pc::Machine& m) { answered(m); });
    }

    // The terminal has shown all we sent before its answer.
    void answered(const pc::Machine& m) {
        pacer_.answered(steadyNow());
        keys_->setAnswersOwed(pacer_.owed());
        if (pacer_.roundTrip() != pc::kForever) keys_->linkMeasured(pacer_.roundTrip());
        if (held_) presentHeld(m);
    }
    // When a frame held back may go by time alone; kForever when none waits, or only an
    // answer can let it go.
    pc::Nanos retryAt() const { return held_ ? retryAt_ : pc::kForever; }
    // The frame held back, as the screen is now.
    void presentHeld(const pc::Machine& m) {
        const pc::Nanos now = steadyNow();
        present(m, lastAt_ + (now - lastReal_));
    }

    bool tooSmall() const { return terminal::tooSmall(size_); }

  private:
    // The menu and the notice drawn over the frame, in the text mode's colours.
    terminal::Frame withOverlay(const pc::Machine& m, terminal::Frame f) const {
        const std::string notice = notices_.shown(steadyNow());
        const bool text = m.mode == pc::kModeText && !tooSmall();
        // A row of its own under the game's 25 when the terminal has it.
        const bool below = text && !notice.empty() && size_.rows > kOverlayRows;
        if (below) {
            f.rows = kOverlayRows + 1;
            f.cells.resize(static_cast<std::size_t>(f.columns * f.rows),
                           terminal::Cell{' ', {}, {}});
        }
        const Overlay o =
            overlayOf(menu_ ? &*menu_ : nullptr, below ? std::string() : notice, noticeRow(m));
        const int left = std::max(0, (f.columns - kOverlayColumns) / 2);
        const int top = text ? 0 : std::max(0, (f.rows - kOverlayRows) / 2);
        auto paint = [&](int column, int row, const OverlayCell& c) {
            if (column >= f.columns || row >= f.rows) return;
            f.at(column, row) = {c.code, overlayColour(c.attribute & 15),
                                 overlayColour((c.attribute >> 4) & 7)};
        };
        if (!o.empty && !tooSmall()) {
            for (int cell = 0; cell < kOverlayColumns * kOverlayRows; ++cell)
                if (const auto& c = o.cells[static_cast<std::size_t>(cell)])
                    paint(left + cell % kOverlayColumns, top + cell / kOverlayColumns, *c);
            if (menu_) f.cursorVisible = false;
        }
        if (below) {
            const Overlay band = overlayOf(nullptr, notice, 0);
            for (int column = 0; column < kOverlayColumns; ++column)
                paint(column, kOverlayRows, *band.cells[static_cast<std::size_t>(column)]);
        }
        return f;
    }

    tty::Tty& tty_;
    Notices notices_;
    std::optional<menu::View> menu_;
    tty::TtyInput* keys_ = nullptr;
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
    pc::Nanos lastAt_ = 0;  // the emulated and the real time of the last frame asked for
    pc::Nanos lastReal_ = 0;
};

// The terminal's keys, except while it is too small to show the game: then the game waits until
// it can be seen, and what is typed meanwhile was typed blind. A frame held back for the
// terminal goes as soon as it may.
class TerminalInput : public InputSource {
  public:
    TerminalInput(tty::TtyInput& keys, TerminalScreen& screen) : keys_(keys), screen_(screen) {}

    void pump(pc::Port& port, pc::Nanos timeout) override {
        const pc::Machine& m = port.machine();
        if (!screen_.tooSmall()) {
            if (const pc::Nanos retry = screen_.retryAt(); retry != pc::kForever)
                timeout = std::min(timeout, std::max<pc::Nanos>(0, retry - steadyNow()));
            keys_.pump(port, timeout);
            if (steadyNow() >= screen_.retryAt()) screen_.presentHeld(m);
            return;
        }
        keys_.setBlind(true);
        while (screen_.tooSmall() && !m.breakPending && !keys_.ended()) {
            screen_.present(m, m.now);
            keys_.pump(port, pc::kForever);
        }
        keys_.setBlind(false);
    }
    bool ended() const override { return keys_.ended(); }
    void lookForEnd() override { keys_.lookForEnd(); }
    void onChord(std::function<void(keylog::Ask)> asked) override {
        keys_.onChord(std::move(asked));
    }
    void routeToMenu(bool open) override { keys_.routeToMenu(open); }
    std::vector<keylog::MenuKey> takeMenuKeys() override { return keys_.takeMenuKeys(); }
    pc::Nanos fastForwardUntil() const override { return keys_.fastForwardUntil(); }

  private:
    tty::TtyInput& keys_;
    TerminalScreen& screen_;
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
class TerminalStage : public tty::TtyStage {
  public:
    TerminalStage(const Options& o, const StartLog& start) : TtyStage(personStart(o, start)) {
        if (tty().setupError() != 0) return;
        tty().setSequences(std::string(kEnter), std::string(kLeave));
        const ColourMode mode = colourMode(o, tty());
        screen_.emplace(tty(), mode, !o.ascii && tty::localeIsUtf8());
        tty::TtyInput& keys = readKeys(*screen_);
        screen_->pairWith(keys);
        input_.emplace(keys, *screen_);
        connect(*input_, *screen_);
    }

    // The ^C the game draws goes with the alternate screen: the normal screen keeps a line.
    void finish(pc::Port& port, GameEnd& end) override {
        TtyStage::finish(port, end);
        if (end.status == kCtrlBreak)
            std::cerr << "zarn2: the game was ended by Ctrl-C (Ctrl-Break)\n";
    }

  private:
    std::optional<TerminalScreen> screen_;
    std::optional<TerminalInput> input_;
};

}  // namespace

Opened openTerminal(const Options& o, const StartLog& start) {
    if (const std::string why = tty::whyNoTerminalHere(); !why.empty())
        return Opened::cannot("--terminal needs a terminal: " + why);
    auto stage = std::make_unique<TerminalStage>(o, start);
    if (const int e = stage->tty().setupError(); e != 0)
        return Opened::cannot(std::string("cannot take over the terminal: ") + std::strerror(e));
    return {std::move(stage), {}, kGameEnded};
}

}  // namespace frontends
