#include "frontends/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "frontends/common/screen_text.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "render/picture.h"

namespace frontends::web {

namespace {

// The browser cannot wake a sleeping program early, so a sleep lasts at most about a frame: a
// key typed meanwhile waits no longer than that.
constexpr int kLongestSleepMs = 14;

// clang-format off
EM_JS(void, showFrame, (const std::uint8_t* rgba, int width, int height), {
    Module.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, showScreenText, (const char* text), {
    Module.showScreenText(UTF8ToString(text));
});
// `fresh`: the first lines since the game took a key, which replace the live text.
EM_JS(void, showToldLines, (const char* lines, int fresh), {
    Module.showToldLines(UTF8ToString(lines), fresh !== 0);
});
// `kind`: Offer::Kind as a number; `words`: the word of each of the `keys`, a line each;
// `cells`: character, row and column of each highlighted key on the screen, `count` of them.
EM_JS(void, offerKeys, (int kind, const char* keys, const char* words, const int* cells, int count), {
    const at = [];
    for (let i = 0; i < count; ++i) {
        const c = HEAP32.subarray((cells >> 2) + 3 * i, (cells >> 2) + 3 * i + 3);
        at.push({ key: String.fromCharCode(c[0]), row: c[1], column: c[2] });
    }
    const told = UTF8ToString(words);
    Module.showOffer(kind, UTF8ToString(keys), at, told ? told.split('\n') : []);
});
EM_JS(void, tellPlayer, (const char* line), {
    Module.tellPlayer(UTF8ToString(line));
});
// clang-format on

}  // namespace

void WebHost::tell(const std::string& line) {
    tellPlayer(line.c_str());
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

void WebHost::pushKey(std::uint8_t character) {
    inbox_.push_back({{character}});
}

void WebHost::pushExtendedKey(std::uint8_t scanCode) {
    inbox_.push_back({{0, scanCode}});
}

void WebHost::pushBreak() {
    breakTyped_ = true;
}

bool WebHost::deliver(pc::Machine& m) {
    const bool any = !inbox_.empty() || breakTyped_;
    // Keys beyond what the BIOS buffer holds are lost, as typed ahead on the PC. What comes
    // after a chord waits: after a load or an undo it belongs to the game brought back.
    while (!inbox_.empty()) {
        const Typed t = std::move(inbox_.front());
        inbox_.pop_front();
        if (t.retell) {
            showToldLines(narrator_.retell(m).c_str(), 1);
            keyTaken_ = false;
            continue;
        }
        if (t.chord) {
            chord(t.chord);
            break;
        }
        pc::typeKeys(m, t.key);
    }
    if (breakTyped_) pc::pressBreak(m);
    breakTyped_ = false;
    return any;
}

void WebHost::pump(pc::Machine& m, pc::Nanos timeout) {
    if (deliver(m)) return;
    const pc::Nanos ms =
        std::clamp<pc::Nanos>((timeout + pc::kMilli - 1) / pc::kMilli, 0, kLongestSleepMs);
    emscripten_sleep(static_cast<unsigned>(ms));
    deliver(m);
}

void WebHost::present(const pc::Machine& m, pc::Nanos at) {
    narrate(m, Moment::Frame);
    const render::Picture picture = render::render(m, at);
    next_.resize(picture.pixels.size() * 4);
    auto out = next_.begin();
    for (const render::Rgb& p : picture.pixels) {
        *out++ = p.r;
        *out++ = p.g;
        *out++ = p.b;
        *out++ = 255;
    }
    if (next_ == rgba_ && picture.width == width_) return;
    rgba_.swap(next_);
    width_ = picture.width;
    height_ = picture.height;
    ++changedFrames_;
    showFrame(rgba_.data(), width_, height_);
}

void WebHost::keyWanted(const pc::Machine& m, bool poll) {
    narrate(m, poll ? Moment::Poll : Moment::Wait);
}

void WebHost::keyRead(const pc::Machine& m) {
    // The live text is now what was told before this key; what is told of it starts anew.
    showScreenText(screenRows(m).c_str());
    keyTaken_ = true;
    narrate(m, Moment::Read);
    // A typed line goes on taking keys; any other screen offers nothing until its next cue.
    if (!m.lineInput) offerKeys(static_cast<int>(Offer::Kind::Nothing), "", "", nullptr, 0);
}

void WebHost::narrate(const pc::Machine& m, Moment moment) {
    const std::string lines = narrator_.look(m, moment);
    if (lines.empty()) return;
    showToldLines(lines.c_str(), keyTaken_ ? 1 : 0);
    keyTaken_ = false;
    showOffer(m);
}

void WebHost::showOffer(const pc::Machine& m) {
    std::vector<int> cells;
    for (const ScreenKey& k : screenKeys(m))
        cells.insert(cells.end(), {static_cast<unsigned char>(k.key), k.row, k.column});
    const Offer& offer = narrator_.offer();
    std::string words;
    for (const std::string& w : offer.words) words += (words.empty() ? "" : "\n") + w;
    offerKeys(static_cast<int>(offer.kind), offer.keys.c_str(), words.c_str(), cells.data(),
              static_cast<int>(cells.size() / 3));
}

}  // namespace frontends::web
