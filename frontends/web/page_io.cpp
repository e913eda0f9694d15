#include "frontends/web/page_io.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "frontends/common/screen_text.h"
#include "lang/catalogue.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "render/blink_frames.h"
#include "render/picture.h"

namespace frontends::web {

namespace {

// A timer in the browser takes at most this long (about 24 days).
constexpr double kLongestSleepMs = 2147483647.0;

// clang-format off
// Sleeps until the page has input for the program or `ms` have passed, whichever comes first: a
// promise raced with a timer, so that an idle page wakes only for the next blink or a key. The
// timer takes whole milliseconds, rounded up: cut to the millisecond, it would wake the program a
// fraction of one before its time, only to sleep that fraction.
EM_ASYNC_JS(void, waitForInput, (double ms), {
    await new Promise((resolve) => {
        const timer = setTimeout(() => { Module.wakeForInput = null; resolve(); }, Math.ceil(ms));
        Module.wakeForInput = () => { clearTimeout(timer); Module.wakeForInput = null; resolve(); };
    });
});
EM_JS(void, wakeForInput, (), {
    if (Module.wakeForInput) Module.wakeForInput();
});
// The picture, `width` by `height`, of which the box at `x`, `y` of `w` by `h` changed.
EM_JS(void, showFrame, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, { x, y, w, h });
});
// The blink of a key wait, which the page shows by itself until stopPageBlink: the box at `x`, `y`
// of `w` by `h` in each of its four phases (`rgba`: one after the other, as
// render::BlinkFrames::phases), the game's moment being the page's clock less `offsetMs`; the
// cursor turning every `cursorFrames` frames of `frameMs` where it blinks, the blinking characters
// every `characterFrames`; `shown`: the phase the page holds.
EM_JS(void, showPageBlink, (const std::uint8_t* rgba, int x, int y, int w, int h, double offsetMs,
                            double frameMs, int cursorBlinks, int charactersBlink, int cursorFrames,
                            int characterFrames, int shown), {
    Module.showBlink({ rgba: HEAPU8.slice(rgba, rgba + 4 * w * h * 4), box: { x, y, w, h }, offsetMs, frameMs,
                       cursorBlinks: cursorBlinks !== 0, charactersBlink: charactersBlink !== 0, cursorFrames,
                       characterFrames, shown });
});
EM_JS(void, stopPageBlink, (), {
    Module.stopBlink();
});
EM_JS(void, showScreenText, (const char* text), {
    Module.showScreenText(UTF8ToString(text));
});
// `fresh`: the first lines since the game took a key, which replace the live text.
EM_JS(void, showToldLines, (const char* lines, int fresh), {
    Module.showToldLines(UTF8ToString(lines), fresh !== 0);
});
// `kind`: Offer::Kind as a number; `words`: the word of each of the `keys`, a line each;
// `cells`: character, row, column and the columns [from, to) of its word of each highlighted key
// on the screen, `count` of them; `escape`: what Esc does there, in words.
EM_JS(void, offerKeys, (int kind, const char* keys, const char* words, const int* cells, int count,
                        const char* escape), {
    const at = [];
    for (let i = 0; i < count; ++i) {
        const c = HEAP32.subarray((cells >> 2) + 5 * i, (cells >> 2) + 5 * i + 5);
        at.push({ key: String.fromCharCode(c[0]), row: c[1], column: c[2], from: c[3], to: c[4] });
    }
    const told = UTF8ToString(words);
    Module.showOffer(kind, UTF8ToString(keys), at, told ? told.split('\n') : [], UTF8ToString(escape));
});
// The screen as it is now, as the transcript writes it, for the page's readable text.
EM_JS(void, showScreenNow, (const char* text), {
    Module.showScreenNow(UTF8ToString(text));
});
EM_JS(void, tellPlayer, (const char* line), {
    Module.tellPlayer(UTF8ToString(line));
});
EM_JS(void, hintPlayer, (const char* line), {
    Module.hintPlayer(UTF8ToString(line));
});
// `page`: the title, the help line, the chosen line's index, the storage key of the thumbnail of
// the slot the page is about (or empty), whether its line is a name being typed (1 or 0), then a
// line each: whether it can be chosen (1 or 0), a tab, its chord, a tab, the key of its slot's
// thumbnail, a tab, its text. Empty: the menu is closed.
EM_JS(void, showMenuPage, (const char* page), {
    Module.showMenu(UTF8ToString(page));
});
// The page makes the link itself, with the browser's own compression, on its own address.
EM_JS(void, shareLog, (const char* log), {
    Module.shareLog(UTF8ToString(log));
});
EM_JS(void, showSpeedLine, (const char* line), {
    Module.showSpeed(UTF8ToString(line));
});
EM_JS(void, toggleFullscreenPage, (), {
    Module.toggleFullscreen();
});
// clang-format on

}  // namespace

void PageIo::share(const std::string& log) {
    shareLog(log.c_str());
}

void PageIo::tell(const std::string& line) {
    tellPlayer(line.c_str());
}

void PageIo::hint(const std::string& line) {
    hintPlayer(line.c_str());
}

void PageIo::showSpeed(int rate) {
    rate_ = rate;
    showSpeedLine(rate == 1 ? "" : speedLine(rate).c_str());
}

void PageIo::pushFastForward(bool down) {
    holdFastForward(down);
    wakeForInput();
}

void PageIo::showMenu(const menu::View* view) {
    std::string page;
    if (view) {
        page = view->title + "\n" + view->help + "\n" + std::to_string(view->selected) + "\n" +
               view->picture + "\n" + (view->typing ? "1" : "0") + "\n";
        for (const menu::Line& l : view->lines)
            page += std::string(l.enabled ? "1" : "0") + "\t" + l.chord + "\t" + l.picture + "\t" +
                    l.text + "\n";
    }
    if (page == shownMenu_) return;
    shownMenu_ = page;
    showMenuPage(page.c_str());
}

void PageIo::retell() {
    narrator_ = Narrator{};
    keyTaken_ = true;
}

void PageIo::toggleFullscreen() {
    toggleFullscreenPage();
}

double PageClock::pageMillis() const {
    return emscripten_get_now();
}

pc::Nanos PageClock::now() const {
    const double stoppedAt = hiddenSince_ >= 0 ? hiddenSince_ : pageMillis();
    return static_cast<pc::Nanos>((stoppedAt - hiddenTotal_) * pc::kMilli);
}

void PageClock::setHidden(bool hidden) {
    if (hidden && hiddenSince_ < 0) {
        hiddenSince_ = pageMillis();
    } else if (!hidden && hiddenSince_ >= 0) {
        hiddenTotal_ += pageMillis() - hiddenSince_;
        hiddenSince_ = -1;
    }
}

void PageIo::push(Typed t) {
    inbox_.push_back(std::move(t));
    wakeForInput();
}

void PageIo::wake() {
    wakeForInput();
}

void PageIo::pushKey(std::uint8_t character) {
    push({{character}});
}

void PageIo::pushExtendedKey(std::uint8_t scanCode) {
    push({{0, scanCode}});
}

void PageIo::pushBreak() {
    breakTyped_ = true;
    wakeForInput();
}

bool PageIo::deliver(pc::Port& port) {
    const bool any = !inbox_.empty() || breakTyped_;
    // Whatever comes (a key, a chord, Break) ends the wait as the page's blink knew it.
    if (any) idleWait_ = false;
    // Keys beyond what the BIOS buffer holds are lost, as typed ahead on the PC. What comes
    // after a chord waits: after a load or an undo it belongs to the game brought back.
    while (!inbox_.empty()) {
        const Typed t = std::move(inbox_.front());
        inbox_.pop_front();
        if (t.retell) {
            showToldLines(narrator_.retell(port.machine()).c_str(), 1);
            keyTaken_ = false;
            continue;
        }
        if (t.chord) {
            chord(t.chord);
            break;
        }
        if (type(port, t.key)) break;  // F1: what follows is the menu's
    }
    if (breakTyped_) pressBreak(port);
    breakTyped_ = false;
    return any;
}

void PageIo::pump(pc::Port& port, pc::Nanos timeout) {
    if (deliver(port)) return;
    const double ms = std::clamp(static_cast<double>(timeout) / pc::kMilli, 0.0, kLongestSleepMs);
    waitForInput(ms);
    deliver(port);
}

void PageIo::present(const pc::Machine& m, pc::Nanos at) {
    narrate(m, Moment::Frame);
    // Whatever shows now, the program draws: the page's blink stops, holding some phase of its
    // box, which is drawn again.
    if (std::exchange(pageBlinks_, false)) {
        stopPageBlink();
        staleBox_ = blinkBox_;
    }
    // A hidden tab is seen by nobody (its clock stands still): the frame shows once it is back.
    if (clock_.hidden()) return;
    render::PictureInputs inputs = render::pictureInputs(m, at);
    // Nothing that shows has changed (a key wait between two blinks): nothing to draw.
    if (!(inputs == shownInputs_) || !staleBox_.empty()) draw(m, at, std::move(inputs));
    if (idleWait_) handBlinkToPage(m, at);
}

void PageIo::draw(const pc::Machine& m, pc::Nanos at, render::PictureInputs inputs) {
    // A blink alone turns a known band of rows; the rest is what the page holds already.
    const render::Rows band = render::changedRows(m, shownInputs_, inputs);
    render::renderInto(m, at, shown_, &shownInputs_);
    shownInputs_ = std::move(inputs);
    const bool resized = shown_.width != width_ || shown_.height != height_;
    if (resized) {
        width_ = shown_.width;
        height_ = shown_.height;
        drawn_ = {};
        rgba_.assign(shown_.pixels.size() * 4, 0);
    }
    // Only the pixels that changed go to the page, in the box around them: the rows of the band
    // that differ from what the page holds, and in them the columns; and the box the page's
    // blink left in a phase of its own.
    const auto row = [](const render::Picture& p, int y) {
        return p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width;
    };
    int top = resized ? 0 : std::min(band.from, height_);
    int bottom = resized ? height_ : std::min(band.to, height_);
    if (!resized) {
        while (top < bottom && std::equal(row(shown_, top), row(shown_, top + 1), row(drawn_, top)))
            ++top;
        while (bottom > top &&
               std::equal(row(shown_, bottom - 1), row(shown_, bottom), row(drawn_, bottom - 1)))
            --bottom;
    }
    int left = width_, right = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width_ + x);
            if (!resized && shown_.pixels[i] == drawn_.pixels[i]) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
        }
    }
    if (!resized && !staleBox_.empty() && staleBox_.x + staleBox_.w <= width_ &&
        staleBox_.y + staleBox_.h <= height_) {
        if (right <= left) top = bottom = staleBox_.y;
        left = std::min(left, staleBox_.x), right = std::max(right, staleBox_.x + staleBox_.w);
        top = std::min(top, staleBox_.y), bottom = std::max(bottom, staleBox_.y + staleBox_.h);
    }
    staleBox_ = {};
    if (resized) drawn_ = shown_;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width_ + x);
            const render::Rgb& p = shown_.pixels[i];
            drawn_.pixels[i] = p;
            std::uint8_t* out = &rgba_[4 * i];
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = 255;
        }
    }
    if (right <= left) return;
    ++changedFrames_;
    showFrame(rgba_.data(), width_, height_, left, top, right - left, bottom - top);
}

void PageIo::handBlinkToPage(const pc::Machine& m, pc::Nanos at) {
    // The page turns the blink at the speed of its clock: faster, the program draws it.
    if (clock_.hidden() || rate_ != 1) return;
    render::BlinkFrames b = render::blinkFrames(m, shown_, shownInputs_);
    if (b.empty()) return;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(b.phases.size() * static_cast<std::size_t>(b.w * b.h) * 4);
    for (const render::Picture& phase : b.phases)
        for (const render::Rgb& p : phase.pixels) rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
    const double offsetMs = static_cast<double>(clock_.now() - at) / pc::kMilli;
    const double frameMs = static_cast<double>(pc::kTextTiming.frameNanos()) / pc::kMilli;
    showPageBlink(rgba.data(), b.x, b.y, b.w, b.h, offsetMs, frameMs, b.cursorBlinks ? 1 : 0,
                  b.charactersBlink ? 1 : 0, render::kCursorFrames, render::kCharacterFrames,
                  b.phaseIndex(render::BlinkPhase::at(at)));
    blinkBox_ = {b.x, b.y, b.w, b.h};
    pageBlinks_ = true;
}

void PageIo::keyWanted(const pc::Machine& m, bool poll) {
    idleWait_ = !poll;
    narrate(m, poll ? Moment::Poll : Moment::Wait);
}

void PageIo::keyRead(const pc::Machine& m) {
    idleWait_ = false;
    // The live text is now what was told before this key; what is told of it starts anew.
    showScreenText(screenRows(m).c_str());
    keyTaken_ = true;
    narrate(m, Moment::Read);
    // A typed line goes on taking keys; any other screen offers nothing until its next cue.
    if (!m.lineInput) offerKeys(static_cast<int>(Offer::Kind::Nothing), "", "", nullptr, 0, "");
}

void PageIo::narrate(const pc::Machine& m, Moment moment) {
    const std::string lines = narrator_.look(m, moment);
    if (lines.empty()) return;
    showToldLines(lines.c_str(), keyTaken_ ? 1 : 0);
    keyTaken_ = false;
    showOffer(m);
}

void PageIo::showOffer(const pc::Machine& m) {
    const std::string screen = screenRows(m);
    std::vector<int> cells;
    for (const ScreenKey& k : screenKeys(m)) {
        const WordSpan w = wordSpanOf(m, k.row, k.column);
        cells.insert(cells.end(),
                     {static_cast<unsigned char>(k.key), k.row, k.column, w.from, w.to});
    }
    const Offer& offer = narrator_.offer();
    std::string words;
    for (const std::string& w : offer.words) words += (words.empty() ? "" : "\n") + w;
    const std::string_view escape =
        isScene(screen, offer) ? lang::line("Esc: opustit hru") : lang::line("Esc: zpet");
    offerKeys(static_cast<int>(offer.kind), offer.keys.c_str(), words.c_str(), cells.data(),
              static_cast<int>(cells.size() / 5), std::string(escape).c_str());
    showScreenNow(screen.c_str());
}

bool PageIo::isScene(const std::string& screen, const Offer& offer) {
    const bool keys = offer.kind == Offer::Kind::Keys;
    const bool afterKeys = lastOfferKind_ == Offer::Kind::Keys;
    lastOfferKind_ = offer.kind;
    if (!keys) return false;
    // A screen of keys reached by a key of another is a menu (or the quit screen), one reached
    // from a screen without keys (a story, an answer, a picture) is a scene; a heading keeps what
    // it was first found to be.
    const std::string heading = screen.substr(0, screen.find('\n'));
    if (scenes_.contains(heading)) return true;
    if (menus_.contains(heading)) return false;
    (afterKeys ? menus_ : scenes_).insert(heading);
    return !afterKeys;
}

}  // namespace frontends::web
