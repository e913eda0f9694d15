/*
 * Checks that the small pictures from blinkFrames can stand in for full renders: the box for a
 * moment, pasted over the picture already shown, must equal what render gives for that moment.
 * machineOf turns a Screen into a machine; the first test tries several such machines across 32
 * frames, and the second expects an empty result where nothing blinks.
 */
#include "render/blink_frames.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"
#include "render/picture.h"

namespace {

struct Screen {
    std::string name;
    int cursorColumn, cursorRow;  // -1: the cursor hidden
    std::vector<int> blinkingCells;
};

// Text around the screen, `screen`'s blinking cells (a block in yellow on blue, bit 7 set) and
// its cursor.
pc::Machine machineOf(const Screen& screen) {
    pc::Machine m;
    for (int cell = 0; cell < pc::kTextCells; cell += 7) {
        m.textMemory[2 * cell] = static_cast<std::uint8_t>('A' + cell % 26);
        m.textMemory[2 * cell + 1] = 0x07;
    }
    // Runs after the letters, so a blinking cell wins where both fall on one place, as cell 0
    // does.
    for (const int cell : screen.blinkingCells) {
        m.textMemory[2 * cell] = 0xDB;
        m.textMemory[2 * cell + 1] = 0x9E;
    }
    if (screen.cursorColumn < 0)
        m.cursor.start = 0x20;
    else
        m.cursor = {static_cast<std::uint8_t>(screen.cursorColumn),
                    static_cast<std::uint8_t>(screen.cursorRow), 14, 15};
    return m;
}

TEST(BlinkFrames, EachPhaseOfTheBoxOverThePictureShownIsThePictureOfItsMoment) {
    // A cell is row * 80 + column, counted from 0: 3 * 80 + 4 is column 4 of row 3, right under
    // the third screen's cursor. The last screen blinks in opposite corners, so its one box must
    // span the whole screen.
    const Screen screens[] = {
        {"the cursor alone", 12, 20, {}},
        {"blinking characters alone", -1, 0, {3 * 80 + 4, 9 * 80 + 70}},
        {"the cursor over a blinking character", 4, 3, {3 * 80 + 4, 5 * 80 + 1}},
        {"the cursor apart from them", 79, 24, {0}},
    };
    const pc::Nanos frame = pc::kTextTiming.frameNanos();
    for (const Screen& screen : screens) {
        const pc::Machine m = machineOf(screen);
        // Shown in each phase of the 32 frames in which both blinks come round.
        for (const int shownAt : {0, 8, 16, 24}) {
            // Half a frame in, so the moment lies inside the frame and not on its edge.
            const pc::Nanos shownMoment = shownAt * frame + frame / 2;
            const render::Picture shown = render::render(m, shownMoment);
            const render::BlinkFrames b =
                render::blinkFrames(m, shown, render::pictureInputs(m, shownMoment));
            ASSERT_FALSE(b.empty()) << screen.name;
            // The paste below reads h rows of w pixels from a phase, so a shorter one would be
            // read past its end.
            for (const render::Picture& phase : b.phases)
                ASSERT_EQ(phase.pixels.size(), static_cast<std::size_t>(b.w * b.h)) << screen.name;
            for (int f = 0; f < 32; ++f) {
                const pc::Nanos t = f * frame + frame / 2;
                const render::Picture& box =
                    b.phases[static_cast<std::size_t>(b.phaseIndex(render::BlinkPhase::at(t)))];
                // Starts again from the shown picture for each frame, so a blinking pixel that the
                // box fails to cover keeps its old state and the comparison fails.
                render::Picture pasted = shown;
                for (int y = 0; y < b.h; ++y)
                    std::copy_n(box.pixels.begin() + static_cast<std::ptrdiff_t>(y) * b.w, b.w,
                                pasted.pixels.begin() +
                                    static_cast<std::ptrdiff_t>(b.y + y) * pasted.width + b.x);
                EXPECT_TRUE(pasted == render::render(m, t))
                    << screen.name << ": shown at frame " << shownAt << ", frame " << f;
            }
        }
    }
}

TEST(BlinkFrames, NothingBlinksOnAGraphicScreenOrWithoutCursorAndBlinkingCharacters) {
    const pc::Machine still = machineOf({"still", -1, 0, {}});
    EXPECT_TRUE(
        render::blinkFrames(still, render::render(still, 0), render::pictureInputs(still, 0))
            .empty());
    // The cursor is visible here, so only the graphics mode can make the result empty.
    pc::Machine graphic = machineOf({"graphic", 3, 3, {}});
    graphic.mode = pc::kModeGraphics;
    EXPECT_TRUE(
        render::blinkFrames(graphic, render::render(graphic, 0), render::pictureInputs(graphic, 0))
            .empty());
}

}  // namespace
