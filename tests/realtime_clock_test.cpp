#include "frontends/common/realtime_clock.h"

#include <gtest/gtest.h>

#include <optional>

#include "frontends/common/overlay.h"
#include "lang/catalogue.h"
#include "pc/port.h"
#include "render/picture.h"

namespace {

// A front-end on a clock of its own: an event wait just moves that clock on.
struct FakeFrontEnd : frontends::InputSource, frontends::Presenter, frontends::RealTimeClock {
    FakeFrontEnd() : RealTimeClock(*this, *this, [this] { return clock; }) {}
    void pump(pc::Port& port, pc::Nanos timeout) override {
        ++wakeUps;
        // The fast-forward key's events, each at its moment.
        if (!tab.empty() && (timeout == pc::kForever || clock + timeout >= tab.front().at)) {
            clock = std::max(clock, tab.front().at);
            if (tab.front().up)
                holdFastForward(false);
            else if (tab.front().seesKeyUp)
                holdFastForward(true);
            else
                fastForwardPressed(clock);
            tab.erase(tab.begin());
            return;
        }
        if (keyAt >= 0 && (timeout == pc::kForever || clock + timeout >= keyAt)) {
            clock = std::max(clock, keyAt);
            port.typeKey('k');
            keyAt = -1;
            return;
        }
        clock += timeout;
    }
    pc::Nanos nextIdleChange(const pc::Machine& m, pc::Nanos at) const override {
        return blinks ? render::nextBlink(m, at, *blinks) : Presenter::nextIdleChange(m, at);
    }
    void showSpeed(int rate) override { speeds.push_back(rate); }
    void present(const pc::Machine& m, pc::Nanos at) override {
        ++frames;
        lastShown = at;
        shown.push_back({m.textMemory[0], clock});
    }

    pc::Nanos clock = 1'000 * pc::kSecond;
    pc::Nanos keyAt = -1;
    struct Tab {
        pc::Nanos at;
        bool up = false;         // let go (in a source that sees it)
        bool seesKeyUp = false;  // pressed in a source that sees it let go; else a terminal's Tab
    };
    std::vector<Tab> tab;
    std::vector<int> speeds;
    // Whether the presenter shows only what blinks, and the cursor with it (nullopt: it wakes
    // every few frames, as one that looks at the screen as time goes by).
    std::optional<bool> blinks;
    int wakeUps = 0;
    int frames = 0;
    pc::Nanos lastShown = -1;
    struct Shown {
        std::uint8_t firstCell;
        pc::Nanos at;
    };
    std::vector<Shown> shown;
};

}  // namespace

TEST(RealTimeClock, ADelayLastsItsRealTimeAndPresentsEveryFrame) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    const pc::Nanos start = fe.clock;
    fe.waitUntil(port, pc::kSecond, false);
    EXPECT_EQ(m.now, pc::kSecond);
    EXPECT_EQ(fe.clock - start, pc::kSecond);
    EXPECT_NEAR(fe.frames, 70, 1);
}

TEST(RealTimeClock, AKeyWaitSleepsUntilTheKeyAndBarelyWakes) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    fe.keyAt = fe.clock + 10 * pc::kSecond;
    fe.waitUntil(port, pc::kForever, true);
    ASSERT_EQ(m.keys.size(), 1u);
    EXPECT_EQ(m.now, 10 * pc::kSecond);
    EXPECT_LT(fe.wakeUps, 10 * 70 / 8 + 2);  // only as often as the cursor blinks
    // The frames of the wait show the moments real time reached, so the cursor blinks on.
    EXPECT_GT(fe.lastShown, 9 * pc::kSecond);
}

// A presenter that shows only blinks sleeps at a key wait until the key, but for the blinks that
// its screen has: the cursor every 8 frames (the window), blinking characters every 16 (the
// terminal, whose cursor is its own), nothing at all on a graphic screen.
TEST(RealTimeClock, AKeyWaitWakesOnlyForWhatBlinks) {
    const struct {
        const char* screen;
        bool cursor;        // the presenter draws the cursor
        bool hidden;        // the game hid the cursor
        bool blinkingCell;  // a character with the blink bit
        bool graphics;
        int wakeUps;  // in 10 s
    } cases[] = {
        {"text, the cursor drawn", true, false, false, false, 10 * 70 / 8},
        {"text, the cursor the terminal's", false, false, false, false, 0},
        {"text, a blinking character", false, false, true, false, 10 * 70 / 16},
        {"text, a hidden cursor", true, true, false, false, 0},
        {"graphics", true, false, false, true, 0},
    };
    for (const auto& c : cases) {
        pc::Machine m;
        pc::HostPort port(m);
        if (c.hidden) m.cursor.start = 0x20;
        if (c.blinkingCell) m.textMemory[1] = 0x87;
        if (c.graphics) m.mode = pc::kModeGraphics;
        FakeFrontEnd fe;
        fe.blinks = c.cursor;
        fe.keyAt = fe.clock + 10 * pc::kSecond;
        fe.waitUntil(port, pc::kForever, true);
        ASSERT_EQ(m.keys.size(), 1u) << c.screen;
        EXPECT_NEAR(fe.wakeUps, c.wakeUps + 1, 2) << c.screen;  // and the key's own
    }
}

// A line told while the game waits on a screen where nothing blinks still reaches the screen: a
// frame falls due at once, not at a blink that never comes.
TEST(RealTimeClock, ALineToldWhereNothingBlinksIsShownAtOnce) {
    pc::Machine m;
    pc::HostPort port(m);
    m.mode = pc::kModeGraphics;
    FakeFrontEnd fe;
    fe.blinks = true;
    fe.keyAt = fe.clock + pc::kSecond;
    fe.waitUntil(port, pc::kForever, true);
    m.keys.clear();
    const int before = fe.frames;
    fe.RealTimeClock::tell("saved");
    fe.keyAt = fe.clock + 10 * pc::kSecond;
    fe.waitUntil(port, pc::kForever, true);
    EXPECT_EQ(fe.frames, before + 1);
}

TEST(RealTimeClock, EmulatedWorkAheadOfRealTimeIsWaitedOut) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    fe.waitUntil(port, 0, false);  // starts the clock
    const pc::Nanos start = fe.clock;
    m.now += 50 * pc::kMilli;  // the game computed 50 ms of emulated time in no real time
    fe.waitUntil(port, m.now, true);
    EXPECT_EQ(fe.clock - start, 50 * pc::kMilli);
}

TEST(RealTimeClock, FallingBehindLetsEmulatedTimeSlip) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    fe.waitUntil(port, 0, false);
    fe.clock += 5 * pc::kSecond;  // the machine was busy elsewhere
    const pc::Nanos before = fe.clock;
    fe.waitUntil(port, m.now + 20 * pc::kMilli, false);
    EXPECT_EQ(fe.clock - before, 20 * pc::kMilli);  // no rush to catch up
}

TEST(RealTimeClock, AKeysAnswerShowsWholeAtTheNextBlockingWaitAndAtOnce) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    fe.keyAt = fe.clock + 2 * pc::kSecond;
    fe.waitUntil(port, pc::kForever, true);
    fe.onKeyRead(port);
    m.keys.clear();
    fe.shown.clear();

    // The game draws its answer in two steps; between them a frame boundary is crossed and it
    // polls the keyboard, in its own time.
    m.textMemory[0] = 'h';
    for (int step = 0; step < 3; ++step) {
        fe.clock += pc::kMilli;
        m.now += pc::kMilli;
        fe.waitUntil(port, m.now, step == 1);
    }
    m.textMemory[0] = 'w';
    const pc::Nanos finished = fe.clock;
    fe.keyAt = fe.clock + pc::kSecond;
    fe.waitUntil(port, pc::kForever, true);  // the next key wait

    ASSERT_FALSE(fe.shown.empty());
    EXPECT_EQ(fe.shown.front().firstCell, 'w') << "a half-drawn answer was shown";
    EXPECT_EQ(fe.shown.front().at, finished) << "the whole answer waited for a frame";
}

TEST(RealTimeClock, WorkThatNeverBlocksIsStillShownEveryFrame) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    fe.waitUntil(port, 0, false);
    fe.frames = 0;
    // An animation that only polls the keyboard: a second of it in steps of 100 us.
    for (int step = 0; step < 10'000; ++step) {
        fe.clock += 100 * pc::kMicro;
        m.now += 100 * pc::kMicro;
        fe.waitUntil(port, m.now, true);
    }
    EXPECT_NEAR(fe.frames, 70, 1);
}

// Held, the fast-forward key runs emulated time eight times faster than real time, and says so;
// let go, time runs at its pace again from where it stood.
TEST(RealTimeClock, TheFastForwardKeyRunsTimeFasterWhileItIsHeld) {
    pc::Machine m;
    pc::HostPort port(m);
    FakeFrontEnd fe;
    const pc::Nanos start = fe.clock;
    fe.tab = {{start, false, true}, {start + pc::kSecond, true}};
    fe.waitUntil(port, 10 * pc::kSecond, false);
    EXPECT_EQ(m.now, 10 * pc::kSecond);
    EXPECT_EQ(fe.clock - start, 3 * pc::kSecond);  // 8 s in the first second, then 2 s
    EXPECT_EQ(fe.speeds, (std::vector<int>{8, 1}));
    EXPECT_NEAR(fe.frames, 3 * 70, 3);  // frames still come at the display's pace

    // The factor of --fast-forward.
    FakeFrontEnd other;
    other.setSpeeds(3, 1);
    other.tab = {{other.clock, false, true}};
    pc::Machine n;
    pc::HostPort nPort(n);
    other.waitUntil(nPort, 9 * pc::kSecond, false);
    EXPECT_EQ(other.clock - 1'000 * pc::kSecond, 3 * pc::kSecond);
}

// A terminal sends no key-up: its Tab fast-forwards for a while after each press, as long as
// the key's auto-repeat keeps coming (the first repeat comes later than the next ones).
TEST(RealTimeClock, ATerminalsTabIsHeldWhileItsRepeatsKeepComing) {
    using frontends::InputSource;
    std::vector<pc::Nanos> repeating = {0};
    for (pc::Nanos t = 500 * pc::kMilli; t <= 2 * pc::kSecond; t += 40 * pc::kMilli)
        repeating.push_back(t);
    const struct {
        const char* what;
        std::vector<pc::Nanos> presses;  // after the start
        pc::Nanos heldFor;
        std::vector<int> speeds;
    } cases[] = {
        {"one press", {0}, InputSource::kHoldAfterPress, {8, 1}},
        {"held, repeating", repeating, repeating.back() + InputSource::kHoldAfterRepeat, {8, 1}},
        {"two presses apart",
         {0, 800 * pc::kMilli},
         2 * InputSource::kHoldAfterPress,
         {8, 1, 8, 1}},
    };
    for (const auto& c : cases) {
        pc::Machine m;
        pc::HostPort port(m);
        FakeFrontEnd fe;
        const pc::Nanos start = fe.clock;
        for (const pc::Nanos at : c.presses) fe.tab.push_back({start + at});
        fe.waitUntil(port, 100 * pc::kSecond, false);
        // Eight times as fast while held: 7 s of emulated time gained for each second of it.
        EXPECT_EQ(fe.clock - start, 100 * pc::kSecond - 7 * c.heldFor) << c.what;
        EXPECT_EQ(fe.speeds, c.speeds) << c.what;
    }
}

// While time runs fast the notice band says so, over a fresh notice and the hint, in the
// player's language; at its pace again, the band shows what it showed.
TEST(RealTimeClock, TheNoticeBandSaysThatTimeRunsFast) {
    frontends::Notices band;
    band.hint("hint");
    band.tell("saved", 0);
    band.speed(8);
    EXPECT_EQ(band.shown(0), "rychle vpred 8x");
    band.speed(1);
    EXPECT_EQ(band.shown(0), "saved");
    ASSERT_TRUE(lang::choose("en"));
    EXPECT_EQ(frontends::speedLine(16), "fast-forward 16x");
    EXPECT_EQ(frontends::speedLine(1), "normal speed again");
    lang::choose(lang::kCzech);
}
