/*
 * Turns key script text into a list of keys and writes such lists back as text. Parser walks the
 * text with one index: run reads an optional log header, then calls step until the text or the
 * first error ends it, and step hands what stands in braces to escape. Waits and times are not
 * keys: pendingWait_ and at_ hold them until add stamps them on a key. The parser and the format
 * functions share the kNamed table, so a name written is a name read.
 */
#include "frontends/headless/key_script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "pc/scan_codes.h"

namespace frontends {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint8_t character;  // 0 for an extended key
    std::uint8_t scan;
};

constexpr NamedKey kNamed[] = {
    {"Enter", 13, 0},
    {"Esc", 27, 0},
    {"Backspace", 8, 0},
    {"Tab", 9, 0},
    {"Space", 32, 0},
    {"Up", 0, pc::scan::kUp},
    {"Down", 0, pc::scan::kDown},
    {"Left", 0, pc::scan::kLeft},
    {"Right", 0, pc::scan::kRight},
    {"PgUp", 0, pc::scan::kPgUp},
    {"PgDn", 0, pc::scan::kPgDn},
    {"Home", 0, pc::scan::kHome},
    {"End", 0, pc::scan::kEnd},
    {"Ins", 0, pc::scan::kIns},
    {"Del", 0, pc::scan::kDel},
    {"F1", 0, pc::scan::kF1},
    {"F2", 0, pc::scan::kF1 + 1},
    {"F3", 0, pc::scan::kF1 + 2},
    {"F4", 0, pc::scan::kF1 + 3},
    {"F5", 0, pc::scan::kF1 + 4},
    {"F6", 0, pc::scan::kF1 + 5},
    {"F7", 0, pc::scan::kF1 + 6},
    {"F8", 0, pc::scan::kF1 + 7},
    {"F9", 0, pc::scan::kF1 + 8},
    {"F10", 0, pc::scan::kF1 + 9},
};

// A whole number that is the whole of `text`.
template <typename T>
bool wholeNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so p must reach the end: "12x"
    // fails, as do "-5" and a number too large for T.
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && out >= 0;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    KeyScript run() {
        if (text_.substr(0, 5) == "{log ") header();
        while (s_.error.empty() && i_ < text_.size()) step();
        if (s_.error.empty() && pendingWait_ >= 0) fail("{wait} at the end stands before no key");
        // After an error the keys read so far are still in the result, so a caller must look at
        // error first.
        return std::move(s_);
    }

  private:
    void fail(std::string message) {
        if (!s_.log) {
            s_.error = std::move(message);
            return;
        }
        std::size_t line = 1;
        for (std::size_t k = 0; k < i_ && k < text_.size(); ++k) line += text_[k] == '\n';
        s_.error = "line " + std::to_string(line) + ": " + message;
    }

    void add(ScriptKey k) {
        if (s_.end >= 0) return fail("nothing may follow {end}");
        if (s_.log && at_ < 0) return fail("a key before the first {at}");
        // Taking the wait resets it to -1, so it delays one key; at_ stays and stamps the keys
        // that follow until the next {at}.
        k.waitMs = std::exchange(pendingWait_, -1);
        k.at = at_;
        s_.keys.push_back(std::move(k));
    }

    // {log VERSION clock C} or {log VERSION seed S}, then a line end.
    void header() {
        const std::size_t close = text_.find('}');
        const std::string_view body =
            text_.substr(5, close == std::string_view::npos ? 0 : close - 5);
        LogHeader h;
        const std::size_t space = body.find(' ');
        if (close == std::string_view::npos || space == std::string_view::npos ||
            !wholeNumber(body.substr(0, space), h.version)) {
            s_.error = "line 1: not a key log header ({log 1 clock C} or {log 1 seed S})";
            return;
        }
        // Set before the checks below so that fail puts the line number on their messages.
        s_.log = h;
        if (h.version != kLogVersion) {
            return fail("a log of format version " + std::to_string(h.version) +
                        "; this zarn2 reads version " + std::to_string(kLogVersion));
        }
        const std::string_view field = body.substr(space + 1);
        std::uint32_t value = 0;
        if (field.substr(0, 6) == "clock " && wholeNumber(field.substr(6), value))
            s_.log->clockAtStart = value;
        else if (field.substr(0, 5) == "seed " && wholeNumber(field.substr(5), value))
            s_.log->seed = value;
        else
            return fail("the header needs 'clock C' or 'seed S', not '" + std::string(field) + "'");
        i_ = close + 1;
    }

    void step() {
        const char c = text_[i_];
        // Line breaks only lay out a log; in a plain script they fall through and become keys of
        // byte 10 or 13.
        if (s_.log && (c == '\n' || c == '\r')) {
            ++i_;
            return;
        }
        if (c != '{') {
            add({{static_cast<std::uint8_t>(c)}});
            ++i_;
            return;
        }
        // Looked for before the closing brace, since {{ is complete without one.
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '{') {
            add({{'{'}});
            i_ += 2;
            return;
        }
        const std::size_t close = text_.find('}', i_);
        if (close == std::string_view::npos)
            return fail("unterminated '{' at position " + std::to_string(i_ + 1));
        const std::string_view name = text_.substr(i_ + 1, close - i_ - 1);
        // i_ moves only afterwards, so an error inside the braces is counted from the opening one.
        escape(name);
        i_ = close + 1;
    }

    void escape(std::string_view name) {
        if (s_.end >= 0) return fail("nothing may follow {end}");
        if (name == "Break") return add({{}, true});
        if (name.substr(0, 5) == "wait ") return wait(name.substr(5));
        if (name.substr(0, 3) == "at ") return moment(name.substr(3), at_);
        if (name.substr(0, 4) == "end ") return end(name.substr(4));
        if (name.substr(0, 1) == "#") {
            unsigned byte = 0;
            if (!wholeNumber(name.substr(1), byte) || byte > 255)
                return fail("{#N} needs a byte from 0 to 255, not '" + std::string(name) + "'");
            return add({{static_cast<std::uint8_t>(byte)}});
        }
        // Matching is exact, so {enter} is unknown; {Up} has character 0 and becomes two bytes, 0
        // and its scan code.
        for (const NamedKey& k : kNamed) {
            if (k.name != name) continue;
            if (k.character != 0) return add({{k.character}});
            return add({{0, k.scan}});
        }
        fail("unknown key {" + std::string(name) + "}");
    }

    void wait(std::string_view n) {
        int ms = 0;
        if (!wholeNumber(n, ms))
            return fail("{wait N} needs a whole number of milliseconds, not '" + std::string(n) +
                        "'");
        if (pendingWait_ >= 0) return fail("two {wait} in a row before one key");
        // A wait counts from a read and a moment is absolute, so the two are kept apart; moment
        // refuses the opposite order.
        if (at_ >= 0 || s_.log) return fail("{wait} cannot be mixed with {at}");
        pendingWait_ = ms;
    }

    // {at T} or {end T}: nanoseconds of emulated time, never going back.
    void moment(std::string_view n, pc::Nanos& into) {
        pc::Nanos t = 0;
        if (!wholeNumber(n, t) || t == pc::kForever)
            return fail("a time needs a whole number of nanoseconds, not '" + std::string(n) + "'");
        // An equal time passes: {at 500} may be followed by {at 500} or {end 500}, but not by {end
        // 499}.
        if (t < at_)
            return fail("time " + std::to_string(t) + " goes back before " + std::to_string(at_));
        if (pendingWait_ >= 0) return fail("{wait} cannot be mixed with {at}");
        // The address tells {at} from {end}: only {at} is refused after untimed keys.
        if (&into == &at_ && !s_.keys.empty() && s_.keys.back().at < 0)
            return fail("{at} cannot follow keys without a time");
        into = t;
    }

    // {end T} or {end T check H}, H in hexadecimal.
    void end(std::string_view n) {
        const std::size_t space = n.find(' ');
        // Without a space, substr(0, npos) passes the whole text, so {end 500} needs no check.
        moment(n.substr(0, space), s_.end);
        if (space == std::string_view::npos || !s_.error.empty()) return;
        const std::string_view check = n.substr(space + 1);
        std::uint64_t h = 0;
        const char* last = check.data() + check.size();
        // min keeps the start inside check when that is shorter than six characters; from_chars
        // then gets an empty range and fails. For "check ff" it starts at "ff" and h becomes 255.
        auto [p, ec] =
            std::from_chars(check.data() + std::min<std::size_t>(6, check.size()), last, h, 16);
        if (check.substr(0, 6) != "check " || ec != std::errc() || p != last)
            return fail("{end T} may only add 'check H', not '" + std::string(check) + "'");
        s_.endCheck = h;
    }

    std::string_view text_;
    std::size_t i_ = 0;
    KeyScript s_;
    int pendingWait_ = -1;
    pc::Nanos at_ = -1;
};

// One key as the language writes it.
std::string formatKey(const ScriptKey& k) {
    if (k.ctrlBreak) return "{Break}";
    for (const NamedKey& n : kNamed) {
        const bool same = n.character != 0 ? k.bytes == std::vector<std::uint8_t>{n.character}
                                           : k.bytes == std::vector<std::uint8_t>{0, n.scan};
        // A blank reads better as itself.
        if (same && n.character != ' ') return "{" + std::string(n.name) + "}";
    }
    std::string text;
    // A lone } needs no escape, as the parser looks for it only after {. Byte 10 comes out as
    // {#10}, since a log would skip it raw.
    for (const std::uint8_t b : k.bytes) {
        if (b == '{')
            text += "{{";
        else if (b < 32 || b >= 127)
            text += "{#" + std::to_string(b) + "}";
        else
            text += static_cast<char>(b);
    }
    return text;
}

}  // namespace

KeyScript parseKeys(std::string_view text) {
    return Parser(text).run();
}

// Writes waits but no moments; formatLog does the reverse.
std::string formatKeys(const std::vector<ScriptKey>& keys) {
    std::string text;
    for (const ScriptKey& k : keys) {
        if (k.waitMs >= 0) text += "{wait " + std::to_string(k.waitMs) + "}";
        text += formatKey(k);
    }
    return text;
}

std::string formatLog(const LogHeader& header, const std::vector<ScriptKey>& keys, pc::Nanos end,
                      std::optional<std::uint64_t> check) {
    std::string text = "{log " + std::to_string(header.version);
    // The header has one field: a seed wins over a clock, and with neither the clock is written as
    // 0.
    if (header.seed)
        text += " seed " + std::to_string(*header.seed) + "}";
    else
        text += " clock " + std::to_string(header.clockAtStart.value_or(0)) + "}";
    pc::Nanos at = -1;
    for (const ScriptKey& k : keys) {
        // Keys of one moment share a line: a and b at 100, then c at 250, give {at 100}ab and, on
        // the next line, {at 250}c.
        if (k.at != at) text += "\n{at " + std::to_string(at = k.at) + "}";
        text += formatKey(k);
    }
    if (end >= 0) {
        text += "\n{end " + std::to_string(end);
        if (check) {
            // Sixteen digits and the terminating null; 255 is written as 00000000000000ff.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*check));
            text += std::string(" check ") + hex;
        }
        text += "}";
    }
    return text + "\n";
}

}  // namespace frontends
