/*
 * Turns key language text into ScriptKeys and writes keys back as that text. KeyParser keeps the
 * text it has not consumed: feed settles first whether a log header opens it, then step takes one
 * key or escape at a time, and add stamps the key with the current {at} moment or the pending
 * {wait}. The first error stops parsing for good. parseKeys feeds the whole text at once, while
 * KeyStream reads pieces and moves the keys out after each call. Parser and formatters share one
 * table of key names, so what one writes the other reads.
 */
#include "frontends/keylog/key_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>

#include "frontends/common/whole_number.h"
#include "pc/scan_codes.h"

namespace frontends {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint8_t character;  // 0 for an extended key
    std::uint8_t scan;
};

// Read both ways: escape looks a name up, formatKey looks the bytes up. The function keys rely on
// consecutive scan codes, so F10 is kF1 + 9.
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

}  // namespace

// The language read a piece at a time: text is fed as it comes, and what cannot be decided yet
// (a '{' whose '}' has not come, the start that may be a log's header) waits for more.
class KeyParser {
  public:
    // Parses `piece` after what came before; `last`: the text ends with it. The keys found are
    // appended to result().keys.
    void feed(std::string_view piece, bool last) {
        // Line ends must be counted before the consumed text is erased. Counting starts at
        // lineCounted_ because fail may already have counted some of them.
        for (std::size_t k = lineCounted_; k < i_; ++k) lines_ += text_[k] == '\n';
        text_.erase(0, i_);
        taken_ += i_;
        i_ = lineCounted_ = 0;
        text_.append(piece);
        more_ = !last;
        if (!started_) {
            // "{log " is five bytes long, so with fewer the text could still turn out to be a log.
            // At the end of the text it is decided with what there is.
            if (more_ && text_.size() < 5) return;
            started_ = true;
            if (text_.substr(0, 5) == "{log ") header();
            // header() takes started_ back when its '}' has not come. Nothing was consumed, so the
            // next feed tries again from the first byte.
            if (!started_) return;
        }
        while (s_.error.empty() && i_ < text_.size() && step()) {
        }
        // Checked only at the end of the text, since a {wait} may end one piece and its key begin
        // the next.
        if (!more_ && s_.error.empty() && pendingWait_ >= 0)
            fail("{wait} at the end stands before no key");
    }

    KeyScript& result() { return s_; }

  private:
    // No key name is this long: a '{' not closed within it is not closed at all.
    static constexpr std::size_t kLongestEscape = 4096;

    void fail(std::string message) {
        if (!s_.log) {
            s_.error = std::move(message);
            return;
        }
        std::size_t line = 1;
        for (std::size_t k = lineCounted_; k < i_ && k < text_.size(); ++k)
            lines_ += text_[k] == '\n';
        // The next count goes on from here, so no line end is counted twice.
        lineCounted_ = i_;
        line += lines_;
        s_.error = "line " + std::to_string(line) + ": " + message;
    }

    void add(ScriptKey k) {
        if (s_.end >= 0) return fail("nothing may follow {end}");
        if (s_.log && at_ < 0) return fail("a key before the first {at}");
        if (s_.log && ++logKeys_ > kMaxLogKeys)
            return fail("more than " + std::to_string(kMaxLogKeys) +
                        " keys, more than any game a person plays");
        // Taking the wait out resets it to -1, so it delays this one key and not those after it.
        k.waitMs = std::exchange(pendingWait_, -1);
        k.at = at_;
        s_.keys.push_back(std::move(k));
    }

    // {log VERSION clock C} or {log VERSION seed S}, either with " lang L", then a line end.
    void header() {
        const std::size_t close = text_.find('}');
        if (close == std::string::npos && more_ && text_.size() < kLongestEscape) {
            started_ = false;  // more of the header is to come
            return;
        }
        // Without a '}' the body is empty, no version is found, and the text is refused below.
        const std::string_view body =
            std::string_view(text_).substr(5, close == std::string::npos ? 0 : close - 5);
        const std::size_t space = body.find(' ');
        const std::optional<int> version =
            close == std::string::npos || space == std::string_view::npos
                ? std::nullopt
                : wholeNumber<int>(body.substr(0, space));
        if (!version) {
            // Set directly, not through fail, which adds a line number only once s_.log is set.
            s_.error = "line 1: not a key log header ({log 1 clock C} or {log 1 seed S})";
            return;
        }
        LogHeader h;
        h.version = *version;
        // Stored before the remaining checks, so that their messages carry the line.
        s_.log = h;
        if (h.version != kLogVersion) {
            return fail("a log of format version " + std::to_string(h.version) +
                        "; this zarn2 reads version " + std::to_string(kLogVersion));
        }
        // For "{log 1 clock 5 lang en}" the fields are "clock 5 lang en"; the language is cut off
        // the end, which leaves "clock 5" for the number.
        std::string_view fields = body.substr(space + 1);
        const std::size_t named = fields.find(" lang ");
        if (named != std::string_view::npos) {
            // Any language's code: a log from a zarn2 with more of them still plays here.
            const std::string code(fields.substr(named + 6));
            const bool codeLike =
                !code.empty() && code.size() <= 16 &&
                std::all_of(code.begin(), code.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                });
            if (!codeLike) return fail("'" + code + "' is not a language's code");
            s_.log->language = code;
            fields = fields.substr(0, named);
        }
        if (fields.substr(0, 6) == "clock ")
            s_.log->clockAtStart = wholeNumber<std::uint32_t>(fields.substr(6));
        else if (fields.substr(0, 5) == "seed ")
            s_.log->seed = wholeNumber<std::uint32_t>(fields.substr(5));
        // A field with another name, or one without a valid number, leaves both unset and ends
        // here.
        if (!s_.log->clockAtStart && !s_.log->seed)
            return fail("the header needs 'clock C' or 'seed S', not '" + std::string(fields) +
                        "'");
        i_ = close + 1;
    }

    // One key or escape; false when it needs text that has not come yet.
    bool step() {
        const char c = text_[i_];
        if (s_.log && (c == '\n' || c == '\r')) {
            ++i_;
            return true;
        }
        if (c != '{') {
            add({{static_cast<std::uint8_t>(c)}});
            ++i_;
            return true;
        }
        // A '{' that is the last byte so far may be the first half of "{{".
        if (i_ + 1 >= text_.size() && more_) return false;
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '{') {
            add({{'{'}});
            i_ += 2;
            return true;
        }
        const std::size_t close = text_.find('}', i_);
        if (close == std::string::npos && more_ && text_.size() - i_ < kLongestEscape) return false;
        if (close == std::string::npos) {
            if (s_.log && !more_)
                fail("the log stops inside a '{': it was cut short");
            else
                fail("unterminated '{' at position " + std::to_string(taken_ + i_ + 1));
            return false;
        }
        const std::string name = text_.substr(i_ + 1, close - i_ - 1);
        escape(name);
        // Moved on only after escape has run, so that an error in it is reported on the line of
        // its '{'.
        i_ = close + 1;
        return true;
    }

    void escape(std::string_view name) {
        // add makes this check too, but {wait}, {at} and a second {end} never reach add.
        if (s_.end >= 0) return fail("nothing may follow {end}");
        if (name == "Break") return add({{}, true});
        // The blank is part of the match, so a bare {wait} falls through to the unknown key
        // message.
        if (name.substr(0, 5) == "wait ") return wait(name.substr(5));
        if (name.substr(0, 3) == "at ") return moment(name.substr(3), at_);
        if (name.substr(0, 4) == "end ") return end(name.substr(4));
        if (name.substr(0, 1) == "#") {
            const std::optional<unsigned> byte = wholeNumber<unsigned>(name.substr(1));
            if (!byte || *byte > 255)
                return fail("{#N} needs a byte from 0 to 255, not '" + std::string(name) + "'");
            return add({{static_cast<std::uint8_t>(*byte)}});
        }
        for (const NamedKey& k : kNamed) {
            if (k.name != name) continue;
            if (k.character != 0) return add({{k.character}});
            // An extended key is one ScriptKey of two bytes, 0 and then the scan code.
            return add({{0, k.scan}});
        }
        fail("unknown key {" + std::string(name) + "}");
    }

    void wait(std::string_view n) {
        const std::optional<int> ms = wholeNumber<int>(n);
        if (!ms)
            return fail("{wait N} needs a whole number of milliseconds, not '" + std::string(n) +
                        "'");
        // Still set means that no key has taken the last wait; {wait 0} counts as one too, since
        // only -1 stands for none.
        if (pendingWait_ >= 0) return fail("two {wait} in a row before one key");
        if (at_ >= 0 || s_.log) return fail("{wait} cannot be mixed with {at}");
        // The limit is checked after every addition, so the sum before this one is at most
        // kLatestMoment and has ample room for one more int of milliseconds.
        waited_ += *ms * pc::kMilli;
        if (waited_ > kLatestMoment)
            return fail("the waits add up to more than the emulated clock can reach (" +
                        std::to_string(kLatestMoment / pc::kMilli) + " ms)");
        pendingWait_ = *ms;
    }

    // {at T} or {end T}: nanoseconds of emulated time, never going back.
    void moment(std::string_view n, pc::Nanos& into) {
        const std::optional<pc::Nanos> time = wholeNumber<pc::Nanos>(n);
        if (!time || *time == pc::kForever)
            return fail("a time needs a whole number of nanoseconds, not '" + std::string(n) + "'");
        const pc::Nanos t = *time;
        if (t > kLatestMoment)
            return fail("time " + std::to_string(t) +
                        " is later than the emulated clock can reach (" +
                        std::to_string(kLatestMoment) + " ns)");
        // An equal time is accepted, and at_ starts at -1, so a first {at 0} passes. An {end} is
        // held against the last {at} in the same way.
        if (t < at_)
            return fail("time " + std::to_string(t) + " goes back before " + std::to_string(at_));
        if (pendingWait_ >= 0) return fail("{wait} cannot be mixed with {at}");
        // The address tells {at} from {end}, as both come through here.
        if (&into == &at_ && !s_.keys.empty() && s_.keys.back().at < 0)
            return fail("{at} cannot follow keys without a time");
        into = t;
    }

    // {end T} or {end T check H}, H in hexadecimal.
    void end(std::string_view n) {
        const std::size_t space = n.find(' ');
        moment(n.substr(0, space), s_.end);
        // When the time itself was refused, its message stands and the check is not looked at.
        if (space == std::string_view::npos || !s_.error.empty()) return;
        const std::string_view check = n.substr(space + 1);
        std::uint64_t h = 0;
        const char* last = check.data() + check.size();
        // The min keeps the pointer inside a text shorter than "check ". For "check 1f" the digits
        // give 31; "check 0x1f" is refused, because reading stops at the 'x' and p falls short of
        // the end.
        auto [p, ec] =
            std::from_chars(check.data() + std::min<std::size_t>(6, check.size()), last, h, 16);
        if (check.substr(0, 6) != "check " || ec != std::errc() || p != last)
            return fail("{end T} may only add 'check H', not '" + std::string(check) + "'");
        s_.endCheck = h;
    }

    std::string text_;  // what has come and is not parsed yet, from i_ on
    std::size_t i_ = 0;
    std::size_t taken_ = 0;  // the bytes of the text before text_
    bool more_ = true;
    bool started_ = false;   // the header (or that there is none) is known
    std::size_t lines_ = 0;  // line ends before lineCounted_, for a log's messages
    std::size_t lineCounted_ = 0;
    KeyScript s_;
    int pendingWait_ = -1;
    pc::Nanos waited_ = 0;     // the {wait N} so far, added up
    std::size_t logKeys_ = 0;  // the keys of a log so far
    // -1 until the first {at}; add refuses a log's key while it is negative.
    pc::Nanos at_ = -1;
};

namespace {

// One key as the language writes it.
std::string formatKey(const ScriptKey& k) {
    if (k.ctrlBreak) return "{Break}";
    for (const NamedKey& n : kNamed) {
        // The whole byte sequence must match, so a key of the single byte 0 is not taken for an
        // extended key.
        const bool same = n.character != 0 ? k.bytes == std::vector<std::uint8_t>{n.character}
                                           : k.bytes == std::vector<std::uint8_t>{0, n.scan};
        // A blank reads better as itself.
        if (same && n.character != ' ') return std::string("{").append(n.name).append("}");
    }
    std::string text;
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
    KeyParser parser;
    parser.feed(text, true);
    return std::move(parser.result());
}

KeyStream::KeyStream(Read read) : read_(std::move(read)), parser_(std::make_unique<KeyParser>()) {}

// Defined here because destroying the unique_ptr needs the complete KeyParser, which the header
// only declares.
KeyStream::~KeyStream() = default;

// Reads on until at least one key is found, since a piece may hold only line ends, times or the
// start of an escape. Keys found ahead of an error are still handed out with true; the call after
// that returns false.
bool KeyStream::more(std::vector<ScriptKey>& keys) {
    constexpr std::size_t kPiece = 64 * 1024;
    KeyScript& s = parser_->result();
    while (!ended_ && s.keys.empty() && s.error.empty()) {
        // The bytes held back go in front, and the new ones are read in behind them.
        std::string piece = std::exchange(heldBack_, {});
        const std::size_t old = piece.size();
        piece.resize(old + kPiece);
        long got = 0;
        do {
            got = read_(piece.data() + old, kPiece);
        } while (got < 0 && errno == EINTR);
        piece.resize(old + static_cast<std::size_t>(std::max(got, 0L)));
        // The parser is not told that the text ended, so error() stays empty and readErrno() alone
        // reports the failure.
        if (got < 0) {
            readErrno_ = errno;
            ended_ = true;
            break;
        }
        ended_ = got == 0;
        if (ended_) {
            // A file ends with a line end that nobody means as a key.
            if (piece.ends_with("\r\n"))
                piece.resize(piece.size() - 2);
            else if (piece.ends_with("\n"))
                piece.pop_back();
        } else {
            // The last two bytes may be that line end: they wait until more has come.
            heldBack_ = piece.substr(piece.size() - std::min<std::size_t>(2, piece.size()));
            // If a read ends in "a\r\n", the "\r\n" stays behind: it is dropped if the next read
            // finds the end, and otherwise parsed ahead of the new bytes.
            piece.resize(piece.size() - heldBack_.size());
        }
        parser_->feed(piece, ended_);
    }
    const bool any = !s.keys.empty();
    keys.insert(keys.end(), std::make_move_iterator(s.keys.begin()),
                std::make_move_iterator(s.keys.end()));
    // Only the keys go; the header, the end and any error stay in the result for the accessors.
    s.keys.clear();
    return any;
}

const std::string& KeyStream::error() const {
    return parser_->result().error;
}

const std::optional<LogHeader>& KeyStream::log() const {
    return parser_->result().log;
}

pc::Nanos KeyStream::end() const {
    return parser_->result().end;
}

std::string formatKeys(const std::vector<ScriptKey>& keys) {
    std::string text;
    for (const ScriptKey& k : keys) {
        // A wait of 0 is written too, as it differs from -1, no wait.
        if (k.waitMs >= 0) text += "{wait " + std::to_string(k.waitMs) + "}";
        text += formatKey(k);
    }
    return text;
}

std::string formatLogHeader(const LogHeader& header) {
    std::string text = "{log " + std::to_string(header.version);
    // The seed wins when both are set; with neither, clock 0 is written, so that the header can be
    // read back.
    if (header.seed)
        text += " seed " + std::to_string(*header.seed);
    else
        text += " clock " + std::to_string(header.clockAtStart.value_or(0));
    text += " lang " + header.language + "}";
    return text;
}

std::string formatLogKeys(const std::vector<ScriptKey>& keys, std::size_t from) {
    std::string text;
    // Starting from the moment of the key before `from` lets a key of that same moment continue
    // its line without a new {at}. `from` may not exceed keys.size().
    pc::Nanos at = from > 0 ? keys[from - 1].at : -1;
    for (std::size_t i = from; i < keys.size(); ++i) {
        // The assignment inside the call remembers the moment just written. Keys a and b at 5 and
        // c at 9 give "{at 5}ab" and "{at 9}c" on two lines.
        if (keys[i].at != at) text += "\n{at " + std::to_string(at = keys[i].at) + "}";
        text += formatKey(keys[i]);
    }
    return text;
}

std::string formatLogEnd(pc::Nanos end, std::optional<std::uint64_t> check) {
    std::string text;
    if (end >= 0) {
        text += "\n{end " + std::to_string(end);
        if (check) {
            // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*check));
            text += std::string(" check ") + hex;
        }
        text += "}";
    }
    return text + "\n";
}

std::string formatLog(const LogHeader& header, const std::vector<ScriptKey>& keys, pc::Nanos end,
                      std::optional<std::uint64_t> check) {
    // The pieces join without separators because each {at} and {end} brings the line end before
    // it.
    return formatLogHeader(header) + formatLogKeys(keys, 0) + formatLogEnd(end, check);
}

}  // namespace frontends
