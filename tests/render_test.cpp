/*
 * Checks the renderer pixel by pixel against machine states built by hand, along with the ROM
 * fonts and the PNG round trip. The text tests put a character into a blank screen, render it at a
 * chosen blink phase or time, and compare lines of a cell with the font's own bits or with
 * patterns written out as '#' and '.'. The last test carries one picture through a series of
 * changes and compares it each time with a picture drawn from nothing.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frontends/common/output_file.h"
#include "pc/machine.h"
#include "pc/rom_font.h"
#include "render/picture.h"
#include "render/png.h"
#include "tests/scratch_folder.h"

using render::Rgb;

namespace {

// These are the screen's 8-bit values. The DAC holds 6-bit ones, which grow by about 255/63, so 63
// becomes 255 and 31 becomes 125.
constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 170}, kLightGrey{170, 170, 170}, kYellow{255, 255, 85};

// A text screen with `code` in `attr` at cell (column, row), everything else blank.
pc::Machine textScreen(int column, int row, std::uint8_t code, std::uint8_t attr) {
    pc::Machine m;
    m.cursor.start = 0x20;  // hidden unless a test wants it
    // Cells lie row by row, two bytes each: column 3 of row 2 is cell 163, with its character at
    // byte 326 and its attribute at 327.
    const int cell = row * pc::kTextColumns + column;
    m.textMemory[2 * cell] = code;
    m.textMemory[2 * cell + 1] = attr;
    return m;
}

Rgb at(const render::Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

// The nine columns of line `y` of the cell at (column, row), '#' where it has `ink`.
std::string cellLine(const render::Picture& p, int column, int row, int y, Rgb ink) {
    std::string s;
    for (int x = 0; x < render::kCellWidth; ++x)
        s += at(p, column * render::kCellWidth + x, row * render::kCellHeight + y) == ink ? '#'
                                                                                          : '.';
    return s;
}

// Taken straight from the font, independent of the renderer. The top bit is the leftmost pixel,
// and there are only eight columns, so callers add the ninth.
std::string glyphLine(std::uint8_t code, int y) {
    std::string s;
    for (int x = 0; x < 8; ++x) s += (pc::kRomFont8x16[code * 16 + y] & (0x80 >> x)) ? '#' : '.';
    return s;
}

}  // namespace

TEST(TextPicture, CellsAreGlyphsInTheirAttributeColours) {
    const pc::Machine m = textScreen(3, 2, 'A', 0x1E);  // yellow on blue
    const render::Picture p = render::renderTextMode(m, {});
    // The sizes are asserted, not just expected, because at() indexes the pixels without a check
    // and a smaller picture would be read past its end.
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 400);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(cellLine(p, 3, 2, y, kYellow), glyphLine('A', y) + ".") << "line " << y;
        for (int x = 0; x < 9; ++x) {
            // Cell (3, 2) starts at pixel 3 * 9 = 27 across and 2 * 16 = 32 down. The line
            // comparison above proves only where yellow is; this one proves that the rest is blue.
            const Rgb c = at(p, 27 + x, 32 + y);
            EXPECT_TRUE(c == kYellow || c == kBlue);
        }
    }
    EXPECT_EQ(at(p, 0, 0), kBlack);  // a blank cell in light grey on black
}

TEST(TextPicture, OnlyLineDrawingCodesRunIntoTheNinthColumn) {
    struct Case {
        std::uint8_t code;
        bool ninthRepeatsEighth;
    };
    // The repeating codes run from 0xC0 to 0xDF. Both ends are tried along with their neighbours
    // 0xBF and 0xE0, and 0xB3 shows that a vertical line outside the range gets no ninth column.
    for (const Case c :
         {Case{0xC4, true}, Case{0xDB, true}, Case{0xC0, true}, Case{0xDF, true}, Case{0xB3, false},
          Case{0xBF, false}, Case{0xE0, false}, Case{'_', false}}) {
        const render::Picture p = render::renderTextMode(textScreen(0, 0, c.code, 0x07), {});
        for (int y = 0; y < 16; ++y) {
            const std::string line = cellLine(p, 0, 0, y, kLightGrey);
            // The eighth column of the same picture serves as the expectation, so lines where the
            // glyph is empty there must stay empty in the ninth too.
            const char expected = c.ninthRepeatsEighth ? line[7] : '.';
            EXPECT_EQ(line[8], expected) << "code " << int(c.code) << " line " << y;
        }
    }
}

TEST(TextPicture, ColoursGoThroughTheAttributeMapAndTheDac) {
    // A full block inks its whole cell, so pixel (0, 0) alone tells the foreground colour.
    pc::Machine m = textScreen(0, 0, 0xDB, 0x06);  // a full block in colour 6
    m.dac.rgb[3 * 20 + 0] = 63;                    // colour 6 is shown through DAC entry 20
    m.dac.rgb[3 * 20 + 1] = 0;
    m.dac.rgb[3 * 20 + 2] = 31;
    EXPECT_EQ(at(render::renderTextMode(m, {}), 0, 0), (Rgb{255, 0, 125}));
}

TEST(TextPicture, AttributeBitSevenBlinksTheForegroundNotTheBackground) {
    // 0x9E splits into the blink bit, background 1 and foreground 14. Were bit 7 part of the
    // background, that would be colour 9 and not blue.
    const pc::Machine m = textScreen(0, 0, 0xDB, 0x9E);  // blinking yellow on blue
    // The first flag of the phase is for the cursor, the second for blinking characters.
    EXPECT_EQ(at(render::renderTextMode(m, {true, true}), 0, 0), kYellow);
    EXPECT_EQ(at(render::renderTextMode(m, {true, false}), 0, 0), kBlue);
    // Sixteen frames on, sixteen off, counted from power-on.
    const pc::Nanos frame = pc::kTextTiming.frameNanos();
    EXPECT_TRUE(render::BlinkPhase::at(15 * frame).blinkingShown);
    // Half a frame is added to stay clear of the exact boundary, where rounding could put the time
    // in either frame.
    EXPECT_FALSE(render::BlinkPhase::at(16 * frame + frame / 2).blinkingShown);
    EXPECT_TRUE(render::BlinkPhase::at(32 * frame + frame / 2).blinkingShown);
    EXPECT_EQ(at(render::render(m, 16 * frame + frame / 2), 0, 0), kBlue);
}

TEST(TextPicture, TheCursorFollowsItsShapeAndBlinks) {
    pc::Machine m = textScreen(5, 1, ' ', 0x0E);
    m.cursor = {5, 1, 6, 7};  // the underline the game asks for, in the CGA's 8-line terms
    const render::Picture on = render::renderTextMode(m, {true, true});
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(cellLine(on, 5, 1, y, kYellow), y >= 14 ? "########." : ".........") << y;

    m.cursor.start = 0, m.cursor.end = 15;  // a shape in the VGA's own 16 lines
    EXPECT_EQ(cellLine(render::renderTextMode(m, {}), 5, 1, 0, kYellow), "########.");

    EXPECT_EQ(cellLine(render::renderTextMode(m, {false, true}), 5, 1, 15, kYellow), ".........");
    m.cursor.start = 0x20 | 6;  // bit 5 switches it off
    // The phase has the cursor shown, so only bit 5 can be what hides it.
    EXPECT_EQ(cellLine(render::renderTextMode(m, {true, true}), 5, 1, 15, kYellow), ".........");

    // Over a line-drawing code it runs into the ninth column too.
    m = textScreen(0, 0, 0xC4, 0x0E);
    m.cursor = {0, 0, 14, 15};
    EXPECT_EQ(cellLine(render::renderTextMode(m, {}), 0, 0, 15, kYellow), "#########");
}

TEST(TextPicture, AScreenshotShowsWhatBlinksWhenItIsOff) {
    pc::Machine m = textScreen(0, 0, 0xDB, 0x8E);
    // The cursor fills all 16 lines of cell (1, 0), whose first pixel is x = 9. That cell keeps
    // its light grey attribute, which tells the cursor apart from the yellow block beside it.
    m.cursor = {1, 0, 0, 15};
    // Characters are off in frames 16 to 31 and the cursor, changing every 8 frames, in 24 to 31,
    // so frame 24 has both off.
    const pc::Nanos off = 24 * pc::kTextTiming.frameNanos();  // cursor and characters both off
    EXPECT_EQ(at(render::render(m, off), 0, 0), kBlack);
    EXPECT_EQ(at(render::render(m, off), 9, 0), kBlack);
    EXPECT_EQ(at(render::renderScreenshot(m), 0, 0), kYellow);
    EXPECT_EQ(at(render::renderScreenshot(m), 9, 0), kLightGrey);
}

TEST(GraphicsPicture, PixelsGoThroughTheDacAtNativeSize) {
    pc::Machine m;
    m.mode = pc::kModeGraphics;
    // Offset 63999, the last visible pixel: an error in width or row order would move it away from
    // (319, 199).
    m.graphicsMemory[199 * 320 + 319] = 200;
    m.dac.rgb[3 * 200] = 63;
    m.dac.rgb[3 * 200 + 2] = 1;
    // The black pixel expected at (0, 0) shows that this byte does not wrap round to the start of
    // the picture.
    m.graphicsMemory[64000] = 200;  // beyond the visible picture
    const render::Picture p = render::render(m, 0);
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 200);
    EXPECT_EQ(at(p, 319, 199), (Rgb{255, 0, 4}));
    EXPECT_EQ(at(p, 0, 0), kBlack);
}

TEST(RomFont, EveryVisibleCodeHasAGlyphInBothSizes) {
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == ' ' || code == 255;
        int ink16 = 0, ink8 = 0;
        // The lines are ORed together, so the result is zero only when no line of the glyph has a
        // pixel.
        for (int y = 0; y < 16; ++y) ink16 |= pc::kRomFont8x16[code * 16 + y];
        for (int y = 0; y < 8; ++y) ink8 |= pc::kRomFont8x8[code * 8 + y];
        EXPECT_EQ(ink16 == 0, blank) << "8x16 code " << code;
        EXPECT_EQ(ink8 == 0, blank) << "8x8 code " << code;
    }
    // Distinct glyphs where the later screens rely on them: hearts, the female sign, blocks.
    for (int a : {3, 12, 176, 177, 178, 219})
        for (int b : {3, 12, 176, 177, 178, 219})
            if (a < b) {
                EXPECT_NE(std::memcmp(&pc::kRomFont8x8[a * 8], &pc::kRomFont8x8[b * 8], 8), 0);
            }
}

TEST(Png, APictureComesBackPixelForPixel) {
    // Unequal sides and six different colours make swapped axes, reversed rows or exchanged colour
    // channels show up.
    render::Picture p{3, 2, {{1, 2, 3}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}, {}}};
    const testing_support::ScratchFolder folder;
    const std::string path = folder / "render_test.png";
    ASSERT_EQ(frontends::replaceFile(path, render::encodePng(p)), 0);
    render::Picture back;
    ASSERT_EQ(render::readPng(path, back), "");
    EXPECT_EQ(back, p);
    // The result is an errno value, 0 for success, so a missing folder has to come back as ENOENT.
    EXPECT_EQ(frontends::replaceFile("/nonexistent-folder/x.png", render::encodePng(p)), ENOENT);
    EXPECT_NE(render::readPng("/nonexistent-folder/x.png", back), "");
}

TEST(TextPicture, DrawingOnTheLastPictureGivesTheFullPicture) {
    pc::Machine m = textScreen(2, 2, 'x', 0x8E);  // blinking
    m.cursor = {4, 4, 6, 7};
    const pc::Nanos frame = pc::kTextTiming.frameNanos();
    render::Picture p;
    render::renderInto(m, 0, p);
    // Describes the state `p` was drawn from. It must always match `p`, because the next drawing
    // uses it to tell what has changed.
    render::PictureInputs drawnFrom = render::pictureInputs(m, 0);
    // Draws over the old picture, then renews `drawnFrom` for the next step. As `p` is never
    // started afresh, a cell left stale in one step can still show in later ones.
    auto step = [&](const char* what, pc::Nanos at) {
        render::renderInto(m, at, p, &drawnFrom);
        drawnFrom = render::pictureInputs(m, at);
        EXPECT_TRUE(p == render::render(m, at)) << what;
    };
    step("the cursor blinks off", 8 * frame);
    // At frame 16 the cursor is back on just as the character goes off, so two cells change in
    // opposite directions.
    step("the character blinks off", 16 * frame);
    m.cursor.column = 70;
    // The time stays at frame 16, so the move is the only change: the cell at column 4 has to lose
    // the cursor and the one at column 70 gain it.
    step("the cursor moves", 16 * frame);
    // Cell 500 (row 6, column 20) changes only its character and cell 501 only its attribute, so
    // each kind of change has to be noticed alone.
    m.textMemory[2 * 500] = 'y';
    m.textMemory[2 * 501 + 1] = 0x70;
    step("cells change", 17 * frame);
    // Entry 7 colours the light grey text. No byte of text memory changes here, so comparing cells
    // alone would miss it.
    m.dac.rgb[3 * 7] = 63;
    step("the palette changes", 18 * frame);
    // Row 30 is beyond the 25 rows, so the cursor has no cell to be drawn in, yet its old cell
    // must still be restored.
    m.cursor.row = 30;  // moved off the screen, a way to hide it
    step("the cursor leaves the screen", 24 * frame);
    m.cursor.row = 4;
    // Frame 32 starts a new cycle with cursor and characters both shown, so the cursor has to
    // reappear at row 4.
    step("the cursor comes back", 32 * frame);
    m.cursor.start = 0x20;
    step("the cursor is switched off", 40 * frame);
}
