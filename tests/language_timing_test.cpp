// Every language plays the same game: the same key reads at the same emulated moments, the same
// pictures and palette, and the same check of the machine's state; only the letters differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/headless/play.h"
#include "frontends/keylog/key_log.h"
#include "lang/catalogue.h"
#include "pc/machine.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

// What a key read shows that must not depend on the language.
struct AtRead {
    pc::Nanos now;
    std::uint8_t mode;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> picture;  // 13h, the rows of the game's text left out
    std::uint64_t state;

    bool operator==(const AtRead&) const = default;
};

std::vector<std::uint8_t> pictureWithoutText(const pc::Machine& m) {
    std::vector<std::uint8_t> picture;
    if (m.mode != pc::kModeGraphics) return picture;
    const std::span<const std::uint8_t> memory(m.graphicsMemory);
    for (int row = 0; row < pc::kTextRows; ++row) {
        if (m.programTextRows >> row & 1u) continue;
        const auto rowBytes = memory.subspan(8 * pc::kGraphicsWidth * row, 8 * pc::kGraphicsWidth);
        picture.insert(picture.end(), rowBytes.begin(), rowBytes.end());
    }
    return picture;
}

struct Game {
    frontends::Played played;
    std::vector<AtRead> reads;
};

Game playIn(std::string_view code, const std::string& keys, std::uint32_t seed) {
    EXPECT_TRUE(lang::choose(code));
    Game g;
    g.played = frontends::play(keys, seed, [&g](const pc::Machine& m, int) {
        g.reads.push_back({m.now,
                           m.mode,
                           {m.dac.rgb.begin(), m.dac.rgb.end()},
                           pictureWithoutText(m),
                           frontends::keylog::stateCheck(m)});
    });
    lang::choose(lang::kCzech);
    return g;
}

// Where two games part, for the failure message.
std::string firstDifference(const Game& cs, const Game& other) {
    if (cs.played.status != other.played.status) return "another exit status";
    if (cs.reads.size() != other.reads.size())
        return std::to_string(cs.reads.size()) + " reads in Czech, " +
               std::to_string(other.reads.size()) + " in the other language";
    for (std::size_t i = 0; i < cs.reads.size(); ++i) {
        const AtRead &a = cs.reads[i], &b = other.reads[i];
        const std::string read = "read " + std::to_string(i + 1) + ": ";
        if (a.now != b.now)
            return read + "at " + std::to_string(a.now) + " ns in Czech, " + std::to_string(b.now) +
                   " ns in the other language";
        if (a.mode != b.mode) return read + "another mode";
        if (a.palette != b.palette) return read + "another palette";
        if (a.picture != b.picture) return read + "another picture";
        if (a.state != b.state) return read + "another check of the state";
    }
    return "";
}

}  // namespace

// The title draws its words on every pass until a key: a longer word must not cost more passes,
// and so other random pictures from then on (the tunnel after it, here).
TEST(LanguageTiming, TheTunnelAfterADelayedTitleKeyIsTheSamePicture) {
    const std::string keys = "x{wait 1000}y{Enter}abcd{Enter}";
    const Game cs = playIn(lang::kCzech, keys, 1);
    ASSERT_GT(cs.reads.size(), 3u);
    for (const std::string_view code : lang::translations())
        EXPECT_EQ(firstDifference(cs, playIn(code, keys, 1)), "") << code;
}

// Fuzzed games, whose keys come at every kind of moment: deaths, the rain, the symbol field, the
// quit screen, typed passwords. Played in every language, compared read by read.
TEST(LanguageTiming, FuzzedGamesPlayTheSameMomentsAndPicturesInEveryLanguage) {
    fuzz::WalkMemory memory;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const fuzz::GameReport g = fuzz::fuzzGame(seed, memory, 300, static_cast<int>(seed % 4));
        const auto s = static_cast<std::uint32_t>(seed);
        const Game cs = playIn(lang::kCzech, g.keys, s);
        for (const std::string_view code : lang::translations()) {
            const std::string difference = firstDifference(cs, playIn(code, g.keys, s));
            EXPECT_EQ(difference, "") << code << ", " << fuzz::replayReport(seed, g);
            if (!difference.empty()) return;
        }
    }
}
