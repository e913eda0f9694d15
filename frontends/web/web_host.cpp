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
// clang-format on

}  // namespace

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
    inbox_.push_back(character);
}

void WebHost::pushExtendedKey(std::uint8_t scanCode) {
    inbox_.push_back(0);
    inbox_.push_back(scanCode);
}

void WebHost::pushBreak() {
    breakTyped_ = true;
}

bool WebHost::deliver(pc::Machine& m) {
    const bool any = !inbox_.empty() || breakTyped_;
    for (const std::uint8_t key : inbox_) pc::typeKey(m, key);
    inbox_.clear();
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

void WebHost::keyRead(const pc::Machine& m) {
    showScreenText(screenRows(m).c_str());
}

}  // namespace frontends::web
