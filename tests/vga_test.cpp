/*
 * Runs palette, mode, pixel, retrace, fade and text-output calls against a simulated PC and checks
 * the state they leave in rig.m: palette entries, graphics memory, mode, cursor and simulated
 * time. Each test builds its own Rig first, as the calls under test name no machine. Tests of
 * graphics output set the mode before drawing, because a mode set clears the screen and reloads
 * the palette. The fade tests also swap in a host that counts waits before passing them on.
 */
#include <gtest/gtest.h>

#include "mcga/mcga.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/dos_file.h"
#include "pc/ports.h"
#include "support.h"

using testing_support::Rig;

namespace {

// Entries are consecutive red, green, blue triples, so entry 9 is bytes 27 to 29. The index is not
// checked: `i` must be 0 to 255.
std::array<std::uint8_t, 3> entry(const pc::Machine& m, int i) {
    return {m.dac.rgb[3 * i], m.dac.rgb[3 * i + 1], m.dac.rgb[3 * i + 2]};
}

}  // namespace

TEST(Dac, KeepsTheLowSixBitsOfEachComponent) {
    Rig rig;
    // Bits above the sixth are dropped, not clamped: 64 leaves 0, 65 leaves 1 and 127 leaves 63.
    zarn::Pal(9, 64, 65, 127);
    EXPECT_EQ(entry(rig.m, 9), (std::array<std::uint8_t, 3>{0, 1, 63}));
    std::uint8_t r, g, b;
    zarn::GetPal(9, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(b, 63);
}

TEST(Dac, IndexesAdvanceAfterThreeAccesses) {
    Rig rig;
    pc::PortOut(pc::kDacWriteIndex, 255);
    for (int v : {1, 2, 3, 4, 5, 6}) pc::PortOut(pc::kDacData, static_cast<std::uint8_t>(v));
    EXPECT_EQ(entry(rig.m, 255), (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(entry(rig.m, 0), (std::array<std::uint8_t, 3>{4, 5, 6}));  // the index wrapped
    // Reading has its own index port; from 255 the six reads cross the same wrap to entry 0.
    pc::PortOut(pc::kDacReadIndex, 255);
    for (int v : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(pc::PortIn(pc::kDacData), v);
}

TEST(Bios, ModeSetsLoadTheirDefaultPalettes) {
    Rig rig;
    zarn::SetMCGA();
    EXPECT_EQ(rig.m.mode, 0x13);
    EXPECT_EQ(entry(rig.m, 15), (std::array<std::uint8_t, 3>{63, 63, 63}));
    EXPECT_EQ(entry(rig.m, 6), (std::array<std::uint8_t, 3>{42, 21, 0}));
    EXPECT_EQ(entry(rig.m, 31), (std::array<std::uint8_t, 3>{63, 63, 63}));
    EXPECT_EQ(entry(rig.m, 32), (std::array<std::uint8_t, 3>{0, 0, 63}));
    EXPECT_EQ(entry(rig.m, 40), (std::array<std::uint8_t, 3>{63, 0, 0}));
    EXPECT_EQ(entry(rig.m, 44), (std::array<std::uint8_t, 3>{63, 63, 0}));
    // Entry 104 lies 72 after entry 32 and has the same pure blue, at 28 instead of 63.
    EXPECT_EQ(entry(rig.m, 104), (std::array<std::uint8_t, 3>{0, 0, 28}));
    EXPECT_EQ(entry(rig.m, 247), (std::array<std::uint8_t, 3>{11, 12, 16}));
    EXPECT_EQ(entry(rig.m, 248), (std::array<std::uint8_t, 3>{0, 0, 0}));
    zarn::SetText();
    EXPECT_EQ(rig.m.mode, 0x03);
    EXPECT_EQ(entry(rig.m, 7), (std::array<std::uint8_t, 3>{42, 42, 42}));
    // The index bits give the colour: 20 is 010100b, full red (42) plus the weak green bit (21),
    // which makes brown.
    EXPECT_EQ(entry(rig.m, 20), (std::array<std::uint8_t, 3>{42, 21, 0}));
    EXPECT_EQ(entry(rig.m, 63), (std::array<std::uint8_t, 3>{63, 63, 63}));
    EXPECT_EQ(entry(rig.m, 57), (std::array<std::uint8_t, 3>{21, 21, 63}));
}

TEST(Bios, ModeSetClearsTheScreenAndResetsTheCursor) {
    Rig rig;
    pc::GotoXY(10, 10);
    pc::Write("x");
    pc::SetCursorShape(0x20, 0x20);
    zarn::SetMCGA();
    zarn::Putpixel(5, 5, 9);
    // Setting the mode already in force must clear the screen too, or the pixel at offset 5 * 320
    // + 5 = 1605 would survive.
    zarn::SetMCGA();
    EXPECT_EQ(rig.m.graphicsMemory[5 * 320 + 5], 0);
    zarn::SetText();
    EXPECT_EQ(rig.ch(10, 10), ' ');
    EXPECT_EQ(rig.m.cursor.start, 6);
    EXPECT_EQ(rig.m.cursor.column, 0);
}

TEST(Putpixel, WrapsWithoutClipping) {
    Rig rig;
    zarn::SetMCGA();
    // The offset is y * 320 + x, so row 200 starts at 64,000, the first byte after the visible
    // picture but still inside the 64 KB segment.
    zarn::Putpixel(0, 200, 7);
    EXPECT_EQ(rig.m.graphicsMemory[64000], 7);
    zarn::Putpixel(320, 0, 8);
    EXPECT_EQ(rig.m.graphicsMemory[320], 8);  // pixel (0, 1)
    zarn::Putpixel(65535, 0, 9);
    EXPECT_EQ(rig.m.graphicsMemory[65535], 9);
    zarn::Putpixel(0, 205, 10);  // 65,600 wraps to 64
    EXPECT_EQ(rig.m.graphicsMemory[64], 10);
}

TEST(Retrace, WaitRetraceReturnsAtTheStartOfEachSyncPulse) {
    Rig rig;
    zarn::SetMCGA();
    const pc::FrameTiming& f = pc::kGraphicsTiming;
    zarn::WaitRetrace();
    const pc::Nanos first = rig.m.now;
    // The time within the frame, less the start of the pulse, is how late the wait noticed the
    // pulse.
    EXPECT_LT((first % f.frameNanos()) - f.syncStart(), 5 * pc::kMicro);
    zarn::WaitRetrace();  // called during the pulse: waits for the next one
    EXPECT_NEAR(static_cast<double>(rig.m.now - first), static_cast<double>(f.frameNanos()),
                5000.0);
    const pc::Nanos start = rig.m.now;
    // Ten seconds of frames make the few microseconds of lag at either end too small to disturb
    // the third decimal.
    for (int i = 0; i < 700; ++i) zarn::WaitRetrace();
    const double hz = 700.0 / (static_cast<double>(rig.m.now - start) / pc::kSecond);
    EXPECT_NEAR(hz, 70.086, 0.001);
    EXPECT_NEAR(pc::kTextTiming.frameHz(), 70.087, 0.001);
}

namespace {

// Counts what a fade waits for: retraces (waits that end at the start of a sync pulse) and pauses.
struct CountingHost : frontends::ScriptedHost {
    CountingHost() : ScriptedHost({}) {}
    // Sorts the wait before passing it on, since the base call may move the clock that `deadline`
    // is compared with. The retrace check comes first, so a deadline that is also whole
    // milliseconds away counts once.
    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override {
        const pc::Machine& m = port.machine();
        const pc::FrameTiming& f = m.timing();
        if (deadline != pc::kForever && deadline > m.now) {
            if (deadline % f.frameNanos() == f.syncStart())
                ++retraces;
            else if ((deadline - m.now) % pc::kMilli == 0)
                ++pauses;
        }
        ScriptedHost::waitUntil(port, deadline, wakeOnKey);
    }
    int retraces = 0;
    int pauses = 0;
};

// A positive `zpomaleni` fades to black and a negative one to white. Pauses fall between steps, so
// 63 steps have 62 pauses, and a `zpomaleni` of 0 has none.
void expectFade(Rig& rig, int zpomaleni, int steps, int pauses) {
    CountingHost counter;
    rig.m.host = &counter;
    zarn::Stmivacka(zpomaleni);
    // `counter` dies with this function, so the machine must not keep pointing at it.
    rig.m.host = &rig.host;
    EXPECT_EQ(counter.retraces, steps) << "zpomaleni " << zpomaleni;
    EXPECT_EQ(counter.pauses, pauses) << "zpomaleni " << zpomaleni;
}

}  // namespace

TEST(Fade, StepsAsManyTimesAsTheBrightestComponent) {
    Rig rig;
    zarn::SetMCGA();
    // With everything black, the one entry set next alone decides the number of steps.
    for (int i = 0; i < 256; ++i) zarn::Pal(static_cast<std::uint8_t>(i), 0, 0, 0);
    zarn::Pal(77, 0, 1, 0);
    expectFade(rig, 20, 1, 0);
    EXPECT_EQ(entry(rig.m, 77)[1], 0);
    expectFade(rig, 20, 1, 0);  // all black: one step that changes nothing
    zarn::Pal(3, 10, 5, 7);
    // The brightest component, 10, gives ten steps; 5 and 7 reach 0 earlier and must stay there
    // instead of wrapping.
    expectFade(rig, 0, 10, 0);
    EXPECT_EQ(entry(rig.m, 3), (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST(Fade, ToWhiteRaisesEveryComponentWithPauses) {
    Rig rig;
    zarn::SetMCGA();  // the darkest component of the default palette is 0
    expectFade(rig, -20, 63, 62);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(entry(rig.m, i), (std::array<std::uint8_t, 3>{63, 63, 63}));
}

TEST(Fade, TextScreenKeepsItsCharactersUntilTheModeSet) {
    Rig rig;
    pc::Write("text");
    expectFade(rig, 20, 63, 62);
    EXPECT_EQ(rig.row(1), "text");
    EXPECT_EQ(entry(rig.m, 7), (std::array<std::uint8_t, 3>{0, 0, 0}));
    zarn::SetText();
    EXPECT_EQ(rig.row(1), "");
    EXPECT_EQ(entry(rig.m, 7), (std::array<std::uint8_t, 3>{42, 42, 42}));
}

TEST(Mcga, InitialisationCapturesTheGraphicsPaletteAndLeavesText) {
    Rig rig;
    zarn::initMcga();
    // These values tell the two palettes apart: in the standard VGA text palette entry 15 has red
    // 42 and entry 40 red 21.
    EXPECT_EQ(zarn::Original[15].r, 63);
    EXPECT_EQ(zarn::Original[40].r, 63);
    EXPECT_EQ(zarn::Original[40].g, 0);
    EXPECT_EQ(rig.m.mode, 0x03);
}

TEST(GraphicsText, StandardOutputDrawsGlyphsInColour15OnBlack) {
    Rig rig;
    zarn::SetMCGA();
    // 200 is neither the text colour nor the background, so a pixel the glyph failed to cover
    // would show.
    std::fill(rig.m.graphicsMemory.begin(), rig.m.graphicsMemory.end(), 200);
    // Cells are 8x8 and counted from 1: column 14 starts at x = 13 * 8 = 104, row 12 at y = 11 * 8
    // = 88.
    pc::GotoXY(14, 12);
    pc::TextFile out;
    pc::Assign(out, "");
    pc::Rewrite(out);
    pc::WriteLn(out, "Tesavorlin");
    EXPECT_EQ(rig.row(12), "             Tesavorlin");
    // The cell of 'T' covers pixels (104..111, 88..95): every pixel is 15 or 0.
    int lit = 0;
    for (int y = 88; y < 96; ++y)
        for (int x = 104; x < 112; ++x) {
            const std::uint8_t p = rig.m.graphicsMemory[y * 320 + x];
            EXPECT_TRUE(p == 15 || p == 0);
            lit += p == 15;
        }
    EXPECT_GT(lit, 6);
    EXPECT_EQ(rig.m.graphicsMemory[88 * 320 + 103], 200);  // the cell before is untouched
    EXPECT_EQ(pc::WhereY(), 13);
}
