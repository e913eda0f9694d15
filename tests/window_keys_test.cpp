// The window's keyboard and picture placement (built only with the window).
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstring>

#include "frontends/common/layout.h"
#include "frontends/window/keys.h"

namespace {

// Only the position and the modifiers are set; the layout's own key symbol stays 0, so a
// translation can't lean on it.
SDL_Event keyDown(SDL_Scancode s, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = s;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// What a run of events types, a Ctrl-Break as "^".
std::string typed(const std::vector<SDL_Event>& events) {
    // One translator serves the whole run, because what a text event yields can depend on the
    // press before it.
    frontends::KeyTranslator keys;
    std::string s;
    for (const auto& e : events) {
        const frontends::PcKey k = keys.translate(e);
        if (k.ctrlBreak) s += '^';
        for (auto b : k.bytes) s += static_cast<char>(b);
    }
    return s;
}

}  // namespace

// SDL reports a character key as a press and then as text, and only one of them may count. An
// unshifted digit comes from the press and its text is dropped; letters and shifted digits come
// from the text.
TEST(WindowKeys, EachPressIsDeliveredOnce) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::string expected;
    };
    // Expected strings with 0 bytes give their length, as the constructor would otherwise stop at
    // the first 0: five such keys are 10 bytes.
    const std::vector<Case> cases = {
        {"letters by the layout's character (QWERTZ: the key at Y types z)",
         {keyDown(SDL_SCANCODE_Y), text("z"), keyDown(SDL_SCANCODE_Z), text("y")},
         "zy"},
        {"Czech number row: the digit by position, not the accented letter",
         {keyDown(SDL_SCANCODE_2), text("\xC4\x9B"), keyDown(SDL_SCANCODE_0), text("\xC3\xA9")},
         "20"},
        {"a US number row: the digit once", {keyDown(SDL_SCANCODE_7), text("7")}, "7"},
        {"shifted number row: what the layout types",
         {keyDown(SDL_SCANCODE_1, KMOD_LSHIFT), text("!")},
         "!"},
        {"a digit press without text does not swallow the next key's text",
         {keyDown(SDL_SCANCODE_5), keyDown(SDL_SCANCODE_A), text("a")},
         "5a"},
        {"a character the PC has in code page 437", {text("\xC3\xA9")}, "\x82"},
        {"a character it has not", {text("\xC4\x9B")}, ""},
        {"control keys as characters",
         {keyDown(SDL_SCANCODE_RETURN), keyDown(SDL_SCANCODE_KP_ENTER),
          keyDown(SDL_SCANCODE_ESCAPE), keyDown(SDL_SCANCODE_BACKSPACE), keyDown(SDL_SCANCODE_TAB)},
         "\r\r\x1b\b\t"},
        {"keys without a character as 0 and the scan code",
         {keyDown(SDL_SCANCODE_UP), keyDown(SDL_SCANCODE_PAGEDOWN), keyDown(SDL_SCANCODE_DELETE),
          keyDown(SDL_SCANCODE_F1), keyDown(SDL_SCANCODE_F10)},
         std::string("\0H\0Q\0S\0;\0D", 10)},
        {"the keypad as arrows without Num Lock, as text with it",
         {keyDown(SDL_SCANCODE_KP_8), keyDown(SDL_SCANCODE_KP_8, KMOD_NUM), text("8")},
         std::string("\0H8", 3)},
        {"Ctrl+C and Ctrl+Break",
         {keyDown(SDL_SCANCODE_C, KMOD_LCTRL), keyDown(SDL_SCANCODE_PAUSE, KMOD_RCTRL)},
         "^^"},
        {"F11 and F12 type nothing", {keyDown(SDL_SCANCODE_F12)}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(typed(c.events), c.expected) << c.what;
}

// The expected layout is the 4:3 box, then the size after sharp scaling. For 320x200 in 1920x1080
// the height limits the box to 1440x1080, centred at x = (1920 - 1440) / 2 = 240. The whole scales
// that fit are 4 across and 5 down, giving 1280x1000, and smoothing stretches that to the box. A
// scale never falls below 1, as 720 in a 640 box shows.
TEST(WindowLayout, SharpWholeScalesThenOneSmoothStepToFourThree) {
    struct Case {
        int pw, ph, ww, wh;
        frontends::Layout expected;
    };
    for (const Case c : {
             Case{720, 400, 1440, 1080, {{0, 0, 1440, 1080}, 1440, 800}},
             Case{320, 200, 1920, 1080, {{240, 0, 1440, 1080}, 1280, 1000}},
             Case{320, 200, 800, 1200, {{0, 300, 800, 600}, 640, 600}},
             Case{720, 400, 640, 480, {{0, 0, 640, 480}, 720, 400}},  // smaller than the picture
             Case{320, 200, 1280, 960, {{0, 0, 1280, 960}, 1280, 800}},
         }) {
        EXPECT_EQ(frontends::layOut(c.pw, c.ph, c.ww, c.wh), c.expected)
            << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh;
    }
}

// On 3840x2100 the window is three times 720x540, as four times would need 2160 rows. On 1280x1024
// twice would need 1440x1080, so it stays at one, and a screen too small even for that still gets
// 720x540.
TEST(WindowLayout, TheFirstWindowGrowsWithTheScreen) {
    EXPECT_EQ(frontends::firstWindowSize(1280, 1024), (frontends::Box{0, 0, 720, 540}));
    EXPECT_EQ(frontends::firstWindowSize(3840, 2100), (frontends::Box{0, 0, 2160, 1620}));
    EXPECT_EQ(frontends::firstWindowSize(640, 480), (frontends::Box{0, 0, 720, 540}));
}

#endif
