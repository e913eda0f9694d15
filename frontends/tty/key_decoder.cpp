#include "frontends/tty/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "frontends/tty/esc_delay.h"
#include "pc/scan_codes.h"
#include "render/cp437.h"

namespace frontends::tty {

namespace {

constexpr char kEsc = 0x1B;

using namespace pc::scan;

Key character(std::uint8_t c) {
    return {{c}, false, false};
}
Key extended(std::uint8_t scan) {
    return {{0, scan}, false, false};
}

// The key of a cursor or function-key letter, shared by CSI and SS3 ("ESC [ A", "ESC O P").
std::uint8_t letterScan(char final) {
    switch (final) {
        case 'A':
            return kUp;
        case 'B':
            return kDown;
        case 'C':
            return kRight;
        case 'D':
            return kLeft;
        case 'H':
            return kHome;
        case 'F':
            return kEnd;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return static_cast<std::uint8_t>(kF1 + (final - 'P'));
        case 'Z':
            return kShiftTab;
        default:
            return 0;
    }
}

// "ESC [ n ~" of the VT220 keypad and function keys.
std::uint8_t tildeScan(int n) {
    switch (n) {
        case 1:
        case 7:
            return kHome;
        case 2:
            return kIns;
        case 3:
            return kDel;
        case 4:
        case 8:
            return kEnd;
        case 5:
            return kPgUp;
        case 6:
            return kPgDn;
        default:
            break;
    }
    if (n >= 11 && n <= 15) return static_cast<std::uint8_t>(kF1 + n - 11);
    if (n >= 17 && n <= 21) return static_cast<std::uint8_t>(kF1 + 5 + n - 17);  // F6 on
    return 0;
}

// The letter after ESC that the 8-bit control `c` stands for, 0 for none of those answers use.
char sevenBitForm(unsigned char c) {
    // SS3, DCS, CSI, ST, OSC, PM, APC.
    constexpr std::pair<unsigned char, char> kForms[] = {
        {0x8F, 'O'}, {0x90, 'P'}, {0x9B, '['}, {0x9C, '\\'}, {0x9D, ']'}, {0x9E, '^'}, {0x9F, '_'}};
    for (const auto& [eight, seven] : kForms)
        if (c == eight) return seven;
    return 0;
}

std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 0;
    if (lead >= 0xC0) return 2;
    return 0;  // a continuation byte without its lead, or not UTF-8 at all
}

// The code-page-437 code of a typed Unicode character, 0 when the PC has no such character.
std::uint8_t unicodeToCp437(char32_t u) {
    for (int code = 128; code < 256; ++code)
        if (render::cp437ToUnicode(static_cast<std::uint8_t>(code)) == u)
            return static_cast<std::uint8_t>(code);
    return 0;
}

}  // namespace

std::vector<Key> KeyDecoder::feed(std::string_view bytes, pc::Nanos now) {
    pending_.append(bytes);
    std::vector<Key> out;
    decode(out, false);
    // An unfinished sequence waits for its next byte from the last one that came.
    if (!bytes.empty()) lastByteAt_ = now;
    return out;
}

std::vector<Key> KeyDecoder::expire(pc::Nanos now) {
    std::vector<Key> out;
    if (!pending_.empty() && now >= deadline()) decode(out, true);
    return out;
}

pc::Nanos KeyDecoder::deadline() const {
    if (pending_.empty()) return pc::kForever;
    // "ESC [ ?" and "ESC [ >" begin reports, "ESC P 1", "ESC ] 1" strings: never typed keys.
    const bool answer =
        pending_.size() >= 3 &&
        (pending_[1] == '[' ? pending_[2] == '?' || pending_[2] == '>'
                            : std::string_view("P]_^").find(pending_[1]) != std::string_view::npos);
    const bool answerBegun =
        answerExpected_ && pending_.size() <= 2 && (pending_.size() == 1 || pending_[1] == '[');
    pc::Nanos wait = escTimeout_;
    if (answer) wait = std::max(wait, kAnswerTimeout);
    if (answerBegun) wait = std::max(wait, kRemoteEscTimeout);
    return lastByteAt_ + wait;
}

std::size_t KeyDecoder::sequenceLength() const {
    const std::string& p = pending_;
    if (p.size() < 2) return 0;
    switch (p[1]) {
        case '[': {
            if (p.size() > 2 && p[2] == '[') return p.size() >= 4 ? 4 : 0;  // Linux console F1-F5
            for (std::size_t i = 2; i < p.size(); ++i) {
                const unsigned char c = static_cast<unsigned char>(p[i]);
                if (c >= 0x40 && c <= 0x7E) return i + 1;
                if (c < 0x20 || c > 0x3F) return i;  // broken off: drop what came so far
            }
            return 0;
        }
        case 'O':
            return p.size() >= 3 ? 3 : 0;
        case 'P':
        case ']':
        case '_':
        case '^':
            // A terminal's answer (device control or operating system string) up to ST or BEL.
            for (std::size_t i = 2; i < p.size(); ++i) {
                if (p[i] == '\a' || static_cast<unsigned char>(p[i]) == 0x9C) return i + 1;
                if (p[i] == kEsc && i + 1 < p.size() && p[i + 1] == '\\') return i + 2;
            }
            return 0;
        default:
            return 1;  // Esc, then a key of its own (Alt with a key comes as Esc and the key)
    }
}

void KeyDecoder::sequenceKey(std::string_view seq, std::vector<Key>& out) const {
    if (seq.size() == 1) {
        out.push_back(character(27));
        return;
    }
    const char final = seq.back();
    if (seq[1] == 'O') {
        if (final == 'M') {
            out.push_back(character('\r'));  // keypad Enter
        } else if (const std::uint8_t s = letterScan(final); s != 0 && final != 'Z') {
            out.push_back(extended(s));
        }
        return;
    }
    if (seq[1] != '[') return;  // answers and strings: nothing typed
    if (seq.size() == 4 && seq[2] == '[') {
        if (final >= 'A' && final <= 'E')
            out.push_back(extended(static_cast<std::uint8_t>(kF1 + (final - 'A'))));
        return;
    }
    const std::string_view params = seq.substr(2, seq.size() - 3);
    if (final == 'c' && !params.empty() && params[0] == '?') {
        out.push_back({{}, false, false, true});
        return;
    }
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) return;  // "?", ">": answers
    int n = 1;
    std::from_chars(params.data(), params.data() + params.size(), n);
    std::uint8_t scan = 0;
    if (final == '~')
        scan = tildeScan(n);
    else if (n == 1)  // modifiers come as "1;5A"; other numbers are reports, not keys
        scan = letterScan(final);
    if (scan != 0) out.push_back(extended(scan));
}

void KeyDecoder::plainByte(std::vector<Key>& out) {
    const unsigned char c = static_cast<unsigned char>(pending_[0]);
    pending_.erase(0, 1);
    if (c == 0x03)
        out.push_back({{}, true, false});
    else if (c == 0x1A)
        out.push_back({{}, false, true});
    else if (c == 0x7F)
        out.push_back(character('\b'));  // the Backspace key of most terminals
    else
        out.push_back(character(c));
}

void KeyDecoder::decode(std::vector<Key>& out, bool final) {
    while (!pending_.empty()) {
        const unsigned char c = static_cast<unsigned char>(pending_[0]);
        if (c == kEsc) {
            const std::size_t n = sequenceLength();
            if (n == 0) {
                if (!final) return;
                // Time is up: Esc (and the one key after it) were typed, not sent by the terminal.
                if (pending_.size() <= 2) {
                    out.push_back(character(27));
                    if (pending_.size() == 2) out.push_back(character(pending_[1]));
                }
                pending_.clear();
                return;
            }
            sequenceKey(std::string_view(pending_).substr(0, n), out);
            pending_.erase(0, n);
        } else if (eightBit_ && c >= 0xA0) {
            pending_.erase(0, 1);
            if (const std::uint8_t code = unicodeToCp437((*eightBit_)[c - 0x80]); code != 0)
                out.push_back(character(code));
        } else if (c >= 0x80) {
            const std::size_t n = eightBit_ ? 0 : utf8Length(c);
            if (n == 0) {
                // No UTF-8 begins so: an 8-bit C1 control, which a terminal set to send them
                // answers with (CSI 0x9B, DCS 0x90...), read as its 7-bit form; else dropped.
                if (const char seven = sevenBitForm(c); seven != 0)
                    pending_.replace(0, 1, {kEsc, seven});
                else
                    pending_.erase(0, 1);
                continue;
            }
            // A character broken off is dropped with what came of it, and only that: the byte
            // after it (a key of its own) is never taken into it.
            std::size_t come = 1;
            while (come < n && come < pending_.size() &&
                   (static_cast<unsigned char>(pending_[come]) & 0xC0) == 0x80)
                ++come;
            if (come < n && (come < pending_.size() || final)) {
                pending_.erase(0, come);
                continue;
            }
            if (come < n) return;
            char32_t u = c & (0x7F >> n);
            for (std::size_t i = 1; i < n; ++i) u = (u << 6) | (pending_[i] & 0x3F);
            pending_.erase(0, n);
            if (const std::uint8_t code = unicodeToCp437(u); code != 0)
                out.push_back(character(code));
        } else {
            plainByte(out);
        }
    }
}

}  // namespace frontends::tty
