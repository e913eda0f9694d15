/*
 * Checks the way from the emulated screen to the bytes a terminal gets. composeFrame turns the
 * machine, a terminal size and a moment into a Frame of cells with resolved colours, and
 * FrameEncoder turns frames into escape sequences. The encoder remembers what it sent last, so
 * tests about changes keep one encoder and encode a first frame before they alter the screen. A
 * Rig must stand before anything is written, because it makes its machine the current one. The
 * choice of colours and the reading of the terminal's answers are tested without a machine.
 */
#include <gtest/gtest.h>

#include "frontends/terminal/colour_mode.h"
#include "frontends/terminal/frame.h"
#include "frontends/terminal/frame_encoder.h"
#include "game/text.h"
#include "mcga/mcga.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/dos_file.h"
#include "render/picture.h"
#include "support.h"

using frontends::terminal::ColourMode;
using frontends::terminal::composeFrame;
using frontends::terminal::Frame;
using frontends::terminal::FrameEncoder;
using testing_support::Rig;

namespace {

// Columns come first, then rows. This is the smallest size that shows the text screen whole.
constexpr frontends::tty::Size k80x25{80, 25};

// The codes a frame's row shows.
std::string rowOf(const Frame& f, int row) {
    std::string s;
    // One char per column, in the screen's own codes and not UTF-8, so positions in the string are
    // columns.
    for (int c = 0; c < f.columns; ++c) s += static_cast<char>(f.at(c, row).code);
    return s;
}

// The first control byte of `out` that is not part of one of our escape sequences (CSI ... final),
// or a C1 control decoded from the UTF-8; -1 when there is none.
int strayControl(const std::string& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c == 0x1b) {
            if (i + 1 >= out.size() || out[i + 1] != '[') return c;
            // Starts behind the '[', which lies in the range of final bytes itself and would end
            // the search at once. The loop stops on the final byte and the outer ++i steps over
            // it.
            for (i += 2; i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7e); ++i) {
            }
            continue;
        }
        if (c < 0x20 || c == 0x7f) return c;
        // Only the pair 0xC2 and 0x80-0x9F is a C1 control. The same bytes also occur inside
        // harmless glyphs: U+2588 is E2 96 88.
        if (c == 0xc2 && i + 1 < out.size()) {
            const unsigned char next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next < 0xa0) return next;  // U+0080-U+009F
        }
    }
    return -1;
}

}  // namespace

TEST(TerminalFrame, NoCodeOfTheScreenReachesTheTerminalAsAControl) {
    for (bool utf8 : {true, false}) {
        Rig rig;
        // Stored straight in text memory, so each code gets a cell of its own whatever a write
        // routine would make of it. Codes start again after 256 cells and the attribute changes
        // every 8: cell 300 holds code 44 with attribute 37.
        for (int i = 0; i < pc::kTextCells; ++i) {
            rig.m.textMemory[2 * i] = static_cast<std::uint8_t>(i);
            rig.m.textMemory[2 * i + 1] = static_cast<std::uint8_t>(i / 8);
        }
        for (ColourMode mode :
             {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Ansi16}) {
            // A new encoder has sent nothing yet, so each mode has to draw the whole screen.
            FrameEncoder e(mode, utf8);
            const std::string out = e.encode(composeFrame(rig.m, k80x25, utf8, rig.m.now));
            EXPECT_EQ(strayControl(out), -1) << "utf8 " << utf8;
            if (!utf8) {
                // strayControl looks for C1 controls only as UTF-8 pairs, so a lone 0x9B would
                // pass it; plain ASCII output is checked byte by byte.
                for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
            }
        }
    }
}

TEST(TerminalFrame, GlyphsAreTheCodePagesInUnicodeOrAscii) {
    Rig rig;
    pc::Write(std::string_view("\x01\xb0\xc9\xdb"));
    // The four glyphs can be sought as one string because their cells are neighbours with the same
    // colours, which leaves no sequence between them. In ASCII the shade and the full block both
    // become '#'.
    for (auto [utf8, glyphs] : {std::pair{true, "\u263a\u2591\u2554\u2588"}, {false, "@#+#"}}) {
        FrameEncoder e(ColourMode::TrueColour, utf8);
        EXPECT_NE(e.encode(composeFrame(rig.m, k80x25, utf8, rig.m.now)).find(glyphs),
                  std::string::npos);
    }
}

TEST(TerminalFrame, OnlyChangedCellsAreSent) {
    Rig rig;
    zarn::pis("Jinak stiskni pouze \\E\\N\\T\\E\\R");
    FrameEncoder e(ColourMode::TrueColour, true);
    const std::string first = e.encode(composeFrame(rig.m, k80x25, true, rig.m.now));
    // The backslashes are not shown: each one reverses the letter after it, so ENTER stands on a
    // light grey background.
    EXPECT_NE(first.find("48;2;170;170;170mENTER"), std::string::npos);
    EXPECT_EQ(e.encode(composeFrame(rig.m, k80x25, true, rig.m.now)), "");  // nothing changed
    pc::Write('x');
    const std::string one = e.encode(composeFrame(rig.m, k80x25, true, rig.m.now));
    EXPECT_NE(one.find('x'), std::string::npos);
    EXPECT_LT(one.size(), 40u) << one;
    // The terminal's contents lost (a resize): drawn whole again.
    e.invalidate();
    // 80 x 25 is 2000 cells of at least one byte each, so only a full redraw with its sequences
    // gets past 2000.
    EXPECT_GT(e.encode(composeFrame(rig.m, k80x25, true, rig.m.now)).size(), 2000u);
}

TEST(TerminalFrame, ALargerTerminalShowsTheScreenInItsMiddle) {
    Rig rig;
    pc::Write('x');
    FrameEncoder e(ColourMode::TrueColour, true);
    // The origin counts from 0 and is given by the caller: (120 - 80) / 2 = 20 and (35 - 25) / 2 =
    // 5. Cursor positions count from 1, row first, hence 6;21 below.
    e.setOrigin(20, 5);
    const std::string out = e.encode(composeFrame(rig.m, {120, 35}, true, rig.m.now));
    EXPECT_NE(out.find("\x1b[6;21H"), std::string::npos) << out;  // the top left cell
    EXPECT_EQ(out.find("\x1b[1;1H"), std::string::npos) << out;
    e.setOrigin(0, 0);  // the terminal shrank: drawn whole where it now stands
    EXPECT_NE(e.encode(composeFrame(rig.m, k80x25, true, rig.m.now)).find("\x1b[1;1H"),
              std::string::npos);
}

TEST(TerminalFrame, PaletteChangesShowOnTextScreens) {
    Rig rig;
    zarn::pis("fade");
    FrameEncoder e(ColourMode::TrueColour, true);
    // Sent only to fill the encoder's memory, so that the next output holds nothing but the effect
    // of the palette.
    e.encode(composeFrame(rig.m, k80x25, true, rig.m.now));
    // Text memory stays as it was, so the change is seen only because cells are compared by their
    // resolved colours. The palette's 63 is full intensity, 255 in the sequence.
    zarn::Pal(7, 63, 0, 0);  // light grey turned red
    const std::string out = e.encode(composeFrame(rig.m, k80x25, true, rig.m.now));
    EXPECT_NE(out.find("38;2;255;0;0m"), std::string::npos) << out;
}

TEST(TerminalFrame, ColoursFallBackToThePalettesTheTerminalHas) {
    const render::Rgb grey{170, 170, 170}, yellow{255, 255, 85}, blue{0, 0, 170};
    // Foregrounds are 30 plus the colour, or 90 plus it when bright; backgrounds start at 40.
    EXPECT_EQ(frontends::terminal::sgrColour(ColourMode::Ansi16, grey, false), "37");
    EXPECT_EQ(frontends::terminal::sgrColour(ColourMode::Ansi16, yellow, false), "93");
    EXPECT_EQ(frontends::terminal::sgrColour(ColourMode::Ansi16, blue, true), "44");
    // Black is entry 16, the first of the colour cube, and not 0, since terminals let users
    // redefine the first sixteen.
    EXPECT_EQ(frontends::terminal::sgrColour(ColourMode::Palette256, {0, 0, 0}, true), "48;5;16");
    // The cube is 16 + 36r + 6g + b with steps 0 to 5, so white is 16 + 180 + 30 + 5 = 231. Greys
    // start at 232 with level 8 and rise by 10: 128 is 232 + 12.
    EXPECT_EQ(frontends::terminal::nearest256({255, 255, 255}), 231);
    EXPECT_EQ(frontends::terminal::nearest256({128, 128, 128}), 244);
    EXPECT_EQ(frontends::terminal::nearest256({255, 0, 0}), 196);
}

TEST(TerminalFrame, TheEnvironmentOrTheTerminalsAnswerChooseTheColours) {
    using frontends::terminal::colourModeFromEnvironment;
    EXPECT_EQ(colourModeFromEnvironment("truecolor", "xterm-256color"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFromEnvironment("", "xterm-direct"), ColourMode::TrueColour);
    EXPECT_EQ(colourModeFromEnvironment("", "linux"), ColourMode::Ansi16);
    // No value means that the environment does not settle it and the terminal's own answer has to.
    EXPECT_EQ(colourModeFromEnvironment("", "xterm-256color"), std::nullopt);  // asked
}

TEST(TerminalFrame, OnlyWellFormedAnswersToTheColourQuestionCount) {
    struct Case {
        std::string answers;
        // trueColour needs a finished reply that repeats the colour 1, 2, 3 as RGB. complete needs
        // the device attributes reply, '?' to 'c', which may come without the other.
        bool trueColour, complete;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x90"
    // followed directly by 1 would be read as \x901.
    for (const Case& c : std::vector<Case>{
             {"\x1bP1$r0;48:2::1:2:3m\x1b\\", true, false},
             {"\x1bP1$r0;48;2;1;2;3m\x1b\\\x1b[?62;22c", true, true},
             {"\x1bP1$r0;48;5;16m\x1b\\\x1b[?62;c", false, true},
             {"\x1b[?1;2c", false, true},  // no answer to the colour question, but an answer
             {"\x90"
              "1$r48;2;1;2;3m\x9c\x9b?64c",
              true, true},  // 8-bit C1
             {"\x90"
              "1$r48;5;16m\x9c",
              false, false},
             {"\x1bP0$r\x1b\\", false, false},  // not understood
             // Garbage that looks like parts of answers.
             {"lopata$r48;2;1;2;3m", false, false},
             {"\x1bP1$r48;2;1;2;3m", false, false},  // never ended
             {"\x1bPlopata1$r48;2;1;2;3m\x1b\\", false, false},
             {"\x1b[?lopata c", false, false},
             {"\x9b"
              "62c",
              false, false},
         }) {
        const auto a = frontends::terminal::readColourAnswers(c.answers);
        EXPECT_EQ(a.trueColour, c.trueColour) << c.answers.substr(1);
        EXPECT_EQ(a.complete, c.complete) << c.answers.substr(1);
    }
}

TEST(TerminalFrame, TwentyFourRowsKeepTheCursorsRowInView) {
    Rig rig;
    pc::GotoXY(1, 24);
    pc::Write(std::string_view("row 24"));
    const frontends::tty::Size small{80, 24};
    // Frame rows count from 0. With the cursor on row 24 the frame holds rows 1 to 24; on row 25
    // it moves down by one and holds 2 to 25.
    EXPECT_EQ(rowOf(composeFrame(rig.m, small, true, rig.m.now), 23).substr(0, 6), "row 24");
    pc::GotoXY(1, 25);
    pc::Write(std::string_view("row 25"));
    const Frame f = composeFrame(rig.m, small, true, rig.m.now);
    EXPECT_EQ(rowOf(f, 23).substr(0, 6), "row 25");
    EXPECT_EQ(rowOf(f, 22).substr(0, 6), "row 24");
    EXPECT_EQ(f.cursorRow, 23);
}

TEST(TerminalFrame, ATooSmallTerminalIsToldItsSizeAndTheSizeNeeded) {
    Rig rig;
    zarn::pis("hidden");
    const Frame f = composeFrame(rig.m, {60, 20}, true, rig.m.now);
    std::string all;
    // The newline keeps the end of one row and the start of the next from forming a match
    // together.
    for (int r = 0; r < f.rows; ++r) all += rowOf(f, r) + "\n";
    // The size asked for is 24 rows and not 25, as a frame of 24 rows can follow the cursor.
    EXPECT_NE(all.find("80x24"), std::string::npos);
    EXPECT_NE(all.find("60x20"), std::string::npos);
    EXPECT_EQ(all.find("hidden"), std::string::npos);
    EXPECT_FALSE(f.cursorVisible);
}

TEST(TerminalFrame, Mode13hKeepsItsShapeAndItsWordsStayText) {
    Rig rig;
    pc::SetVideoMode(pc::kModeGraphics);
    std::fill(rig.m.graphicsMemory.begin(), rig.m.graphicsMemory.end(), 15);  // white
    pc::TextFile out;
    pc::Assign(out, "");
    pc::Rewrite(out);
    pc::GotoXY(16, 12);
    pc::Write(out, "konec");
    // The picture is shown 4:3 and a cell counts as twice as high as wide, so the width is rows *
    // 2 * 4 / 3: 25 rows give 66, 24 give 64 and 60 give 160.
    for (auto [size, width] : {std::pair{k80x25, 66},
                               {frontends::tty::Size{80, 24}, 64},
                               {frontends::tty::Size{200, 60}, 160}}) {
        const Frame f = composeFrame(rig.m, size, true, rig.m.now);
        int drawn = 0;
        // Row 0 lies above the word, so its white backgrounds are the picture's width and the
        // black margins drop out.
        for (int c = 0; c < f.columns; ++c)
            drawn += f.at(c, 0).bg == render::Rgb{255, 255, 255} ? 1 : 0;
        EXPECT_EQ(drawn, width) << size.columns << "x" << size.rows;
        std::string all;
        for (int r = 0; r < f.rows; ++r) all += rowOf(f, r);
        EXPECT_NE(all.find("konec"), std::string::npos);
    }
}

TEST(TerminalFrame, AHugeTerminalGetsAFrameNoLargerThanWhatItShows) {
    // 5000x5000 cells once cost 555 MB a frame; 46341 squared overflows an int.
    Rig rig;
    zarn::pis("nahore");
    for (const frontends::tty::Size size :
         {frontends::tty::Size{5000, 5000}, {46341, 46341}, {65535, 65535}, {65535, 30}}) {
        rig.m.mode = pc::kModeText;
        Frame f = composeFrame(rig.m, size, true, rig.m.now);
        EXPECT_EQ(f.columns, 80);
        EXPECT_EQ(f.rows, size.rows < 25 ? size.rows : 25);
        EXPECT_EQ(rowOf(f, 0).substr(0, 6), "nahore");
        pc::SetVideoMode(pc::kModeGraphics);
        f = composeFrame(rig.m, size, true, rig.m.now);
        // The cast makes the product a size_t before it is multiplied.
        EXPECT_EQ(f.cells.size(), static_cast<std::size_t>(f.columns) * f.rows);
        // The limits are the picture's own detail: one cell per pixel across, and two pixel rows
        // per cell, 200 / 2 = 100.
        EXPECT_LE(f.columns, 320);
        EXPECT_LE(f.rows, 100);
        pc::SetVideoMode(pc::kModeText);
        // The mode change clears the screen, so the word is written again for the next size.
        zarn::pis("nahore");
    }
}

TEST(TerminalFrame, AHalfBlockShowsTheUpperPixelsInFrontAndTheLowerBehind) {
    Rig rig;
    pc::SetVideoMode(pc::kModeGraphics);
    // At 80x25 a cell is 8 rows of the picture: white over red.
    std::fill(rig.m.graphicsMemory.begin(), rig.m.graphicsMemory.begin() + 4 * 320, 15);
    // Each half of a cell covers 4 picture rows of 320 bytes, so both fills end exactly on a half
    // and no colours mix.
    std::fill(rig.m.graphicsMemory.begin() + 4 * 320, rig.m.graphicsMemory.begin() + 8 * 320, 4);
    const Frame f = composeFrame(rig.m, k80x25, true, rig.m.now);
    const frontends::terminal::Cell& c = f.at(7, 0);  // the picture is 66 wide, from column 7
    EXPECT_EQ(c.code, 0xDF);                          // the upper half block
    EXPECT_EQ(c.fg, (render::Rgb{255, 255, 255}));
    EXPECT_EQ(c.bg, (render::Rgb{170, 0, 0}));
    // Column 6 is the last of the left margin, (80 - 66) / 2 = 7 columns wide, and stays black.
    EXPECT_EQ(f.at(6, 0).bg, (render::Rgb{0, 0, 0}));
}

// While the game waits for a key its clock stands still; the blink goes on with the moment shown,
// in the renderer's phase.
TEST(TerminalFrame, BlinkingCharactersBlinkWithTheMomentShownAsInThePicture) {
    Rig rig;
    rig.m.textMemory[0] = 'X';
    rig.m.textMemory[1] = 0x87;  // blinking light grey on black
    const pc::Nanos frame = pc::kTextTiming.frameNanos();
    // The moments lie one frame to either side of 16 and 32 frames, so no check falls on a change
    // of phase itself.
    for (const pc::Nanos at : {pc::Nanos{0}, 15 * frame, 17 * frame, 31 * frame, 33 * frame}) {
        const frontends::terminal::Cell c = composeFrame(rig.m, k80x25, true, at).at(0, 0);
        // A hidden character keeps its cell and is drawn in its background colour, so equal
        // colours mean the dark phase.
        EXPECT_EQ(c.fg != c.bg, render::BlinkPhase::at(at).blinkingShown) << at / frame;
    }
    // The moment is only passed in: composing a frame must not move the game's clock.
    EXPECT_EQ(rig.m.now, 0);
}
