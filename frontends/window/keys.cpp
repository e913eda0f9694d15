/*
 * Turns SDL's key presses and typed text into the bytes a DOS program reads. A press is tried as
 * Ctrl-Break, then as a control character, a key without a character and a plain digit; the first
 * match wins, and a press that matches none gives nothing, leaving its character to the text
 * event. Text is decoded from UTF-8 and mapped to code page 437. Both paths share one flag, so
 * events must come in SDL's order.
 */
#include "frontends/window/keys.h"

#include "pc/scan_codes.h"
#include "render/cp437.h"

namespace frontends {

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;

// The PC's scan code of a key that has no character, 0 for the others.
std::uint8_t extendedScanCode(SDL_Scancode s, bool numLock) {
    switch (s) {
        case SDL_SCANCODE_UP:
            return pc::scan::kUp;
        case SDL_SCANCODE_DOWN:
            return pc::scan::kDown;
        case SDL_SCANCODE_LEFT:
            return pc::scan::kLeft;
        case SDL_SCANCODE_RIGHT:
            return pc::scan::kRight;
        case SDL_SCANCODE_PAGEUP:
            return pc::scan::kPgUp;
        case SDL_SCANCODE_PAGEDOWN:
            return pc::scan::kPgDn;
        case SDL_SCANCODE_HOME:
            return pc::scan::kHome;
        case SDL_SCANCODE_END:
            return pc::scan::kEnd;
        case SDL_SCANCODE_INSERT:
            return pc::scan::kIns;
        case SDL_SCANCODE_DELETE:
            return pc::scan::kDel;
        default:
            break;
    }
    // Both numberings run on without a gap here, so F3 gives kF1 + 2. F11 and F12 fall through and
    // end as 0.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10)
        return static_cast<std::uint8_t>(pc::scan::kF1 + (s - SDL_SCANCODE_F1));
    if (numLock) return 0;  // the keypad types digits, which arrive as text
    switch (s) {
        case SDL_SCANCODE_KP_8:
            return pc::scan::kUp;
        case SDL_SCANCODE_KP_2:
            return pc::scan::kDown;
        case SDL_SCANCODE_KP_4:
            return pc::scan::kLeft;
        case SDL_SCANCODE_KP_6:
            return pc::scan::kRight;
        case SDL_SCANCODE_KP_9:
            return pc::scan::kPgUp;
        case SDL_SCANCODE_KP_3:
            return pc::scan::kPgDn;
        case SDL_SCANCODE_KP_7:
            return pc::scan::kHome;
        case SDL_SCANCODE_KP_1:
            return pc::scan::kEnd;
        case SDL_SCANCODE_KP_0:
            return pc::scan::kIns;
        case SDL_SCANCODE_KP_PERIOD:
            return pc::scan::kDel;
        default:
            return 0;
    }
}

// Modifiers are not looked at, so Shift+Tab gives the same 9 as Tab. 0 can stand for "none"
// because no key here yields it.
std::uint8_t controlCharacter(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return kEnter;
        case SDL_SCANCODE_ESCAPE:
            return kEsc;
        case SDL_SCANCODE_BACKSPACE:
            return kBackspace;
        case SDL_SCANCODE_TAB:
            return kTab;
        default:
            return 0;
    }
}

// The code-page-437 code of a Unicode character, 0 when the PC has none.
std::uint8_t toCp437(char32_t u) {
    // Printable ASCII is the same in both sets; the rest is searched for in the upper half, where
    // é (U+00E9) is found at 0x82.
    if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
    for (int code = 0x80; code < 0x100; ++code)
        if (render::cp437ToUnicode(static_cast<std::uint8_t>(code)) == u)
            return static_cast<std::uint8_t>(code);
    return 0;
}

}  // namespace

bool isCtrlBreak(const SDL_Keysym& k) {
    return (k.mod & KMOD_CTRL) != 0 &&
           (k.scancode == SDL_SCANCODE_C || k.scancode == SDL_SCANCODE_PAUSE);
}

PcKey KeyTranslator::translate(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) return keyDown(e.key.keysym);
    if (e.type == SDL_TEXTINPUT) return text(e.text.text);
    return {};
}

PcKey KeyTranslator::keyDown(const SDL_Keysym& k) {
    // Text belongs to the key press just before it: a new press ends the old one's claim.
    textAlreadyDelivered_ = false;
    if (isCtrlBreak(k)) return {{}, true};
    if (const std::uint8_t c = controlCharacter(k.scancode)) return {{c}, false};
    if (const std::uint8_t scan = extendedScanCode(k.scancode, (k.mod & KMOD_NUM) != 0))
        return {{0, scan}, false};
    // The number row by position: a Czech keyboard types accented letters there unshifted.
    const bool plain = (k.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    // SDL puts 0 after 9, so this range covers all ten keys, and 0 needs its own case below: the 5
    // key gives 4 + 1. With a modifier held, the text event decides.
    if (plain && k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_0) {
        textAlreadyDelivered_ = true;
        const int digit = k.scancode == SDL_SCANCODE_0 ? 0 : k.scancode - SDL_SCANCODE_1 + 1;
        return {{static_cast<std::uint8_t>('0' + digit)}, false};
    }
    return {};
}

PcKey KeyTranslator::text(const char* utf8) {
    // Drops the whole text event, but only one for each digit press.
    if (textAlreadyDelivered_) {
        textAlreadyDelivered_ = false;
        return {};
    }
    PcKey key;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t u = *s;
        // The lead byte tells how many bytes follow and how many of its own bits count: for é (C3
        // A9) one follows, the mask 0x1F leaves 3, and 3 << 6 | 0x29 is 0xE9.
        int more = u < 0x80 ? 0 : u < 0xE0 ? 1 : u < 0xF0 ? 2 : 3;
        u &= more == 0 ? 0x7F : 0x3F >> more;
        ++s;
        // The closing zero is no continuation byte, so a sequence cut short ends here without
        // reading past the string.
        for (; more > 0 && (*s & 0xC0) == 0x80; --more, ++s) u = (u << 6) | (*s & 0x3F);
        // A character the code page lacks is left out, and the rest of the text still arrives.
        if (const std::uint8_t c = toCp437(u)) key.bytes.push_back(c);
    }
    return key;
}

}  // namespace frontends
