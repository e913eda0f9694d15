#include "frontends/headless/key_script.h"

#include <charconv>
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

KeyScript parseKeys(std::string_view text) {
    KeyScript s;
    int pendingWait = -1;
    auto add = [&](ScriptKey k) {
        k.waitMs = std::exchange(pendingWait, -1);
        s.keys.push_back(std::move(k));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{') {
            add({{static_cast<std::uint8_t>(c)}, false, -1});
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            add({{'{'}, false, -1});
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            s.error = "unterminated '{' at position " + std::to_string(i + 1);
            return s;
        }
        const std::string_view name = text.substr(i + 1, close - i - 1);
        i = close;
        if (name == "Break") {
            add({{}, true, -1});
            continue;
        }
        if (name.substr(0, 5) == "wait ") {
            const std::string_view n = name.substr(5);
            int ms = 0;
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), ms);
            if (ec != std::errc() || p != n.data() + n.size() || ms < 0 || n.empty()) {
                s.error =
                    "{wait N} needs a whole number of milliseconds, not '" + std::string(n) + "'";
                return s;
            }
            if (pendingWait >= 0) {
                s.error = "two {wait} in a row before one key";
                return s;
            }
            pendingWait = ms;
            continue;
        }
        bool found = false;
        for (const NamedKey& k : kNamed) {
            if (k.name != name) continue;
            if (k.character != 0)
                add({{k.character}, false, -1});
            else
                add({{0, k.scan}, false, -1});
            found = true;
            break;
        }
        if (!found) {
            s.error = "unknown key {" + std::string(name) + "}";
            return s;
        }
    }
    if (pendingWait >= 0) s.error = "{wait} at the end stands before no key";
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
            text.append("{").append(named->name).append("}");
        else if (k.bytes == std::vector<std::uint8_t>{'{'})
            text += "{{";
        else
            text.append(k.bytes.begin(), k.bytes.end());
    }
    return text;
}

}  // namespace frontends
