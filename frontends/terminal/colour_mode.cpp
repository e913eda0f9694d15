/*
 * Settles how many colours the terminal is sent and fits RGB colours to that number. The
 * environment or a mode name can give the mode outright; when neither does, the result is empty,
 * and the terminal's own replies can be scanned for proof of true colour. The mode then goes with
 * each colour into the two functions at the end, one giving the SGR parameters and the other the
 * RGB those parameters stand for. Both use the same nearest-colour searches, so they agree on the
 * palette entry. Nothing here keeps state between calls.
 */
#include "frontends/terminal/colour_mode.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace frontends::terminal {

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Squared, without the root, since distances are only compared with each other; the largest, 3 *
// 255 * 255, fits an int easily.
int distance(render::Rgb a, render::Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The 16 colours as a VGA shows them, in the order of the ANSI colour numbers.
constexpr std::array<render::Rgb, 16> kAnsi = {{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// A tie keeps the lower level: 115 lies 20 from both 95 and 135 and gives index 1.
int nearestCubeLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
    return best;
}

}  // namespace

std::optional<ColourMode> colourModeFromEnvironment(std::string_view colorterm,
                                                    std::string_view term) {
    // COLORTERM is tested before the terminal's name, so "truecolor" wins even where TERM is
    // "linux".
    if (colorterm == "truecolor" || colorterm == "24bit" || endsWith(term, "-direct"))
        return ColourMode::TrueColour;
    if (term == "linux") return ColourMode::Ansi16;
    return std::nullopt;
}

std::optional<ColourMode> colourModeFromName(std::string_view name) {
    if (name == "24bit") return ColourMode::TrueColour;
    if (name == "256") return ColourMode::Palette256;
    if (name == "16") return ColourMode::Ansi16;
    return std::nullopt;
}

namespace {

// The control sequences of a reply, in their 7-bit form (ESC and a letter) or as the one 8-bit
// C1 byte that stands for it.
constexpr unsigned char kDcs8 = 0x90, kCsi8 = 0x9B, kSt8 = 0x9C;

// The length of the introducer `seven` (ESC x) or `eight` at `at`, 0 when neither is there.
std::size_t introducer(std::string_view s, std::size_t at, char seven, unsigned char eight) {
    // The cast matters where char is signed: a byte such as 0x90 would be negative there and never
    // equal the constant.
    if (at < s.size() && static_cast<unsigned char>(s[at]) == eight) return 1;
    return at + 1 < s.size() && s[at] == '\x1b' && s[at + 1] == seven ? 2 : 0;
}

bool allOf(std::string_view s, std::string_view allowed) {
    return s.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

ColourAnswers readColourAnswers(std::string_view answers) {
    ColourAnswers a;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (const std::size_t n = introducer(answers, i, 'P', kDcs8); n != 0) {
            // DECRQSS: DCS 1 $ r <the SGR in force> m ST; "0 $ r" when it is not understood.
            std::size_t end = i + n;
            // ESC is not among the allowed characters, so a new sequence starting inside this one
            // ends the scan too.
            while (end < answers.size() && !introducer(answers, end, '\\', kSt8) &&
                   allOf(answers.substr(end, 1), "0123456789;:$rm"))
                ++end;
            const std::size_t st = introducer(answers, end, '\\', kSt8);
            // `i` has not moved, so the search resumes one byte on and still finds an answer that
            // begins inside the broken one.
            if (st == 0) continue;  // broken off, or something else inside: not an answer
            const std::string_view body = answers.substr(i + n, end - i - n);
            if (body.starts_with("1$r") && body.ends_with("m")) {
                const std::string_view sgr = body.substr(3);
                // The background 1,2,3 counts in semicolon or colon form, the latter with or
                // without the empty colour space field. Once seen, it stays set whatever later
                // replies say.
                a.trueColour = a.trueColour || sgr.find("48;2;1;2;3") != std::string_view::npos ||
                               sgr.find("48:2::1:2:3") != std::string_view::npos ||
                               sgr.find("48:2:1:2:3") != std::string_view::npos;
            }
            // On the terminator's last byte, so that the loop's ++i lands just past it.
            i = end + st - 1;
        } else if (const std::size_t c = introducer(answers, i, '[', kCsi8); c != 0) {
            // The device attributes: CSI ? <numbers> c.
            std::size_t end = i + c;
            if (end >= answers.size() || answers[end] != '?') continue;
            // `end` stays on the last accepted character, the '?' at first, and the loop looks one
            // ahead.
            while (end + 1 < answers.size() && allOf(answers.substr(end + 1, 1), "0123456789;"))
                ++end;
            if (end + 1 < answers.size() && answers[end + 1] == 'c') {
                a.complete = true;
                i = end + 1;
            }
        }
    }
    return a;
}

int nearest16(render::Rgb c) {
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int d = distance(c, kAnsi[i]);
        // Strictly less, so the lower colour number wins a tie.
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

int nearest256(render::Rgb c) {
    const int r = nearestCubeLevel(c.r), g = nearestCubeLevel(c.g), b = nearestCubeLevel(c.b);
    const render::Rgb cube{static_cast<std::uint8_t>(kCubeLevels[r]),
                           static_cast<std::uint8_t>(kCubeLevels[g]),
                           static_cast<std::uint8_t>(kCubeLevels[b])};
    const int average = (c.r + c.g + c.b) / 3;
    // The grey ramp is 8, 18, ... 238, and adding 5 rounds to the nearest step: an average of 100
    // gives 97 / 10 = 9, level 98. The clamp holds near-white at step 23.
    const int step = std::clamp((average - 8 + 5) / 10, 0, 23);
    const auto level = static_cast<std::uint8_t>(8 + 10 * step);
    // A tie goes to the cube. For 100,100,100 the grey 98 is at distance 12 and the cube's 95 at
    // 75, so the result is 241.
    if (distance(c, {level, level, level}) < distance(c, cube)) return 232 + step;
    return 16 + 36 * r + 6 * g + b;
}

render::Rgb shownAs(ColourMode mode, render::Rgb c) {
    switch (mode) {
        case ColourMode::TrueColour:
            return c;
        case ColourMode::Palette256: {
            const int i = nearest256(c);
            if (i >= 232) {
                const auto level = static_cast<std::uint8_t>(8 + 10 * (i - 232));
                return {level, level, level};
            }
            // Undoes the base-6 index: 196 leaves 180, whose digits 5, 0, 0 give 255,0,0.
            const int cube = i - 16;
            return {static_cast<std::uint8_t>(kCubeLevels[cube / 36]),
                    static_cast<std::uint8_t>(kCubeLevels[cube / 6 % 6]),
                    static_cast<std::uint8_t>(kCubeLevels[cube % 6])};
        }
        case ColourMode::Ansi16:
            break;
    }
    return kAnsi[static_cast<std::size_t>(nearest16(c))];
}

std::string sgrColour(ColourMode mode, render::Rgb c, bool background) {
    switch (mode) {
        case ColourMode::TrueColour:
            return (background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' +
                   std::to_string(c.g) + ';' + std::to_string(c.b);
        case ColourMode::Palette256:
            return (background ? "48;5;" : "38;5;") + std::to_string(nearest256(c));
        case ColourMode::Ansi16:
            break;
    }
    const int i = nearest16(c);
    // Colours 0 to 7 use the 30s or 40s, 8 to 15 the 90s or 100s: colour 12 as a background is 100
    // + 4 = 104.
    return std::to_string((i < 8 ? (background ? 40 : 30) : (background ? 100 : 90)) + i % 8);
}

}  // namespace frontends::terminal
