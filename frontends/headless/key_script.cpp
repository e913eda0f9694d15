#include "frontends/headless/key_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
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

}  // namespace

KeyReader::KeyReader(Read read, bool finalLineEnd)
    : read_(std::move(read)), finalLineEnd_(finalLineEnd) {}

bool KeyReader::have(std::size_t n) {
    constexpr std::size_t kChunk = 64 * 1024;
    while (buffer_.size() - pos_ < n && !ended_) {
        buffer_.erase(0, pos_);
        consumed_ += pos_;
        pos_ = 0;
        const std::size_t old = buffer_.size();
        buffer_.resize(old + kChunk);
        long got = 0;
        do {
            got = read_(buffer_.data() + old, kChunk);
        } while (got < 0 && errno == EINTR);
        buffer_.resize(old + static_cast<std::size_t>(std::max(got, 0L)));
        if (got < 0) {
            readErrno_ = errno;
            error_ = std::strerror(readErrno_);
        }
        ended_ = got <= 0;
    }
    return buffer_.size() - pos_ >= n;
}

std::size_t KeyReader::find(char c, std::size_t from, std::size_t limit) {
    for (std::size_t i = from; i < limit && have(i + 1); ++i)
        if (buffer_[pos_ + i] == c) return i;
    return std::string::npos;
}

bool KeyReader::atFinalLineEnd() {
    if (!finalLineEnd_) return false;
    if (buffer_[pos_] == '\n') return !have(2);
    return buffer_[pos_] == '\r' && have(2) && buffer_[pos_ + 1] == '\n' && !have(3);
}

std::optional<ScriptKey> KeyReader::fail(std::string error) {
    error_ = std::move(error);
    return std::nullopt;
}

std::optional<ScriptKey> KeyReader::next() {
    // No key name is longer than this: a '{' not closed by then is not closed at all.
    constexpr std::size_t kLongestName = 64;
    auto key = [&](std::vector<std::uint8_t> bytes, bool ctrlBreak = false) {
        return ScriptKey{std::move(bytes), ctrlBreak, std::exchange(pendingWait_, -1)};
    };
    while (error_.empty()) {
        if (!have(1) || atFinalLineEnd()) {
            if (readErrno_ == 0 && pendingWait_ >= 0)
                return fail("{wait} at the end stands before no key");
            return std::nullopt;
        }
        const std::size_t position = consumed_ + pos_ + 1;
        const char c = buffer_[pos_];
        if (c != '{') {
            ++pos_;
            return key({static_cast<std::uint8_t>(c)});
        }
        if (have(2) && buffer_[pos_ + 1] == '{') {
            pos_ += 2;
            return key({'{'});
        }
        const std::size_t close = find('}', 1, kLongestName + 2);
        if (readErrno_ != 0) return std::nullopt;
        if (close == std::string::npos)
            return fail("unterminated '{' at position " + std::to_string(position));
        const std::string name = buffer_.substr(pos_ + 1, close - 1);
        pos_ += close + 1;
        if (name == "Break") return key({}, true);
        if (name.substr(0, 5) == "wait ") {
            const std::string_view n = std::string_view(name).substr(5);
            int ms = 0;
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), ms);
            if (ec != std::errc() || p != n.data() + n.size() || ms < 0 || n.empty())
                return fail("{wait N} needs a whole number of milliseconds, not '" +
                            std::string(n) + "'");
            if (pendingWait_ >= 0) return fail("two {wait} in a row before one key");
            pendingWait_ = ms;
            continue;
        }
        for (const NamedKey& k : kNamed) {
            if (k.name != name) continue;
            if (k.character != 0) return key({k.character});
            return key({0, k.scan});
        }
        return fail("unknown key {" + name + "}");
    }
    return std::nullopt;
}

KeyScript parseKeys(std::string_view text) {
    KeyReader reader(
        [&text](char* buffer, std::size_t size) {
            const std::size_t n = std::min(size, text.size());
            text.copy(buffer, n);
            text.remove_prefix(n);
            return static_cast<long>(n);
        },
        false);
    KeyScript s;
    while (std::optional<ScriptKey> k = reader.next()) s.keys.push_back(std::move(*k));
    s.error = reader.error();
    return s;
}

std::string formatKeys(const std::vector<ScriptKey>& keys) {
    std::string text;
    for (const ScriptKey& k : keys) {
        if (k.waitMs >= 0) text += "{wait " + std::to_string(k.waitMs) + "}";
        if (k.ctrlBreak) {
            text += "{Break}";
            continue;
        }
        const NamedKey* named = nullptr;
        for (const NamedKey& n : kNamed) {
            const bool same = n.character != 0 ? k.bytes == std::vector<std::uint8_t>{n.character}
                                               : k.bytes == std::vector<std::uint8_t>{0, n.scan};
            // A blank reads better as itself.
            if (same && n.character != ' ') named = &n;
        }
        if (named)
            text += "{" + std::string(named->name) + "}";
        else if (k.bytes == std::vector<std::uint8_t>{'{'})
            text += "{{";
        else
            text.append(k.bytes.begin(), k.bytes.end());
    }
    return text;
}

}  // namespace frontends
