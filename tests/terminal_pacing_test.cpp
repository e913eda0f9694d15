#include <gtest/gtest.h>

#include "frontends/terminal/frame_pacer.h"
#include "frontends/terminal/slow_link.h"

using frontends::terminal::ColourMode;
using frontends::terminal::FramePacer;

namespace {

constexpr pc::Nanos ms(int n) {
    return n * pc::kMilli;
}

}  // namespace

TEST(FramePacer, OneFrameInFlightUntilTheLinkIsMeasuredThenWhatTheLinkHolds) {
    FramePacer p;
    EXPECT_TRUE(p.mayPresent(0));
    p.asked(0, 0);  // the question alone: a round trip of 100 ms
    p.asked(0, 60000);
    EXPECT_FALSE(p.mayPresent(ms(50)));
    EXPECT_EQ(p.due(), FramePacer::kSilenceLimit);  // only an answer, or the silence limit
    p.answered(ms(100));
    EXPECT_FALSE(p.mayPresent(ms(100)));  // the frame is still unanswered
    p.answered(ms(148));                  // 60 KB took 48 ms: 1.25 MB/s
    EXPECT_EQ(p.roundTrip(), ms(100));
    EXPECT_NEAR(p.rate(), 1.25e6, 0.01e6);
    EXPECT_TRUE(p.mayPresent(ms(148)));
    // The link holds 1.25 MB/s over 120 ms: two such frames may be on their way, not three.
    p.asked(ms(148), 60000);
    EXPECT_TRUE(p.mayPresent(ms(150)));
    p.asked(ms(150), 60000);
    EXPECT_FALSE(p.mayPresent(ms(152)));
    // Answers lost (over a suspend) stop holding frames after a while, or at once when forgotten.
    EXPECT_TRUE(p.mayPresent(ms(148) + FramePacer::kLostLimit));
    p.asked(ms(6000), 60000);
    p.forget();
    EXPECT_TRUE(p.mayPresent(ms(6001)));
}

TEST(FramePacer, ATerminalSilentAtFirstIsTakenForSilentForGood) {
    FramePacer p;
    p.asked(0, 0);
    p.asked(0, 10000);
    EXPECT_FALSE(p.mayPresent(FramePacer::kSilenceLimit - 1));
    EXPECT_TRUE(p.mayPresent(FramePacer::kSilenceLimit));
    EXPECT_TRUE(p.silent());
    // From now on a frame is given the time it takes at the silent rate.
    const pc::Nanos at = FramePacer::kSilenceLimit;
    p.asked(at, 50000);  // 50 ms at 1 MB/s
    EXPECT_FALSE(p.mayPresent(at + ms(49)));
    EXPECT_EQ(p.due(), at + ms(50));
    p.answered(at + ms(10));  // a late answer changes nothing
    EXPECT_TRUE(p.silent());
    EXPECT_FALSE(p.mayPresent(at + ms(49)));
    EXPECT_TRUE(p.mayPresent(at + ms(50)));
}

TEST(GraphicsBudget, FewerFramesFirstThenFewerColoursNeverMoreThanTheTerminalHas) {
    using frontends::terminal::graphicsBudget;
    struct Case {
        double bitsPerSecond;
        ColourMode terminal, last;
        std::size_t bytes;
        ColourMode mode;
        int intervalMs;
    } cases[] = {
        {0, ColourMode::TrueColour, ColourMode::TrueColour, 58000, ColourMode::TrueColour, 0},
        {10e6, ColourMode::TrueColour, ColourMode::TrueColour, 58000, ColourMode::TrueColour, 92},
        {5e6, ColourMode::TrueColour, ColourMode::TrueColour, 58000, ColourMode::Palette256, 96},
        {2e6, ColourMode::TrueColour, ColourMode::TrueColour, 58000, ColourMode::Ansi16, 69},
        {1e6, ColourMode::TrueColour, ColourMode::Ansi16, 8700, ColourMode::Ansi16, 139},
        // Back up only with room to spare; never above what the terminal shows.
        {8e6, ColourMode::TrueColour, ColourMode::Palette256, 30000, ColourMode::Palette256, 60},
        {20e6, ColourMode::TrueColour, ColourMode::Palette256, 30000, ColourMode::TrueColour, 46},
        {100e6, ColourMode::Palette256, ColourMode::Palette256, 30000, ColourMode::Palette256, 4},
    };
    for (const Case& c : cases) {
        const auto b = graphicsBudget(c.bitsPerSecond / 8, c.terminal, c.last, c.bytes);
        EXPECT_EQ(b.mode, c.mode) << c.bitsPerSecond;
        EXPECT_NEAR(double(b.interval) / 1e6, c.intervalMs, 1) << c.bitsPerSecond;
    }
}
