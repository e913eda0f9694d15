/*
 * Checks what the text routines leave behind in an emulated machine: characters and attributes on
 * the screen, the current colour, the cursor and the keys still unread. Each test first creates a
 * Rig, given the keys to be typed, since the routines take no machine as an argument; it then
 * calls them and reads the result back through the rig. The quit screen's two outcomes are run
 * inside pc::runProgram, where a choice can end the program instead of returning.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/text.h"
#include "pc/crt.h"
#include "support.h"

using testing_support::Rig;

namespace {

// The characters and attributes that one pis line leaves on row 1.
struct Printed {
    std::string text;
    std::string attrs;  // 'h' highlight (70h), 'n' normal (07h), '?' anything else
};

Printed printed(Rig& rig, int columns) {
    Printed p;
    for (int c = 1; c <= columns; ++c) {
        p.text += static_cast<char>(rig.ch(c, 1));
        const std::uint8_t a = rig.attr(c, 1);
        p.attrs += a == 0x70 ? 'h' : a == 0x07 ? 'n' : '?';
    }
    return p;
}

}  // namespace

TEST(Pis, MarkupHighlightsTheNextCharacterOnly) {
    struct Case {
        const char* line;
        const char* text;
        const char* attrs;
    } cases[] = {
        {"\\ano", "ano", "hnn"},
        {"a\\\\b", "ab", "nh"},   // two backslashes highlight the letter after them
        {"end\\", "end", "nnn"},  // a final backslash has no effect
        {"x\\ y", "x y", "nhn"},  // a highlighted blank
        {"\\E\\N\\T\\E\\R", "ENTER", "hhhhh"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Rig rig;
        // A leftover background would turn 07h into 37h and show as '?', so the cases also prove
        // that pis sets both of its colours itself.
        pc::TextBackground(3);
        zarn::pis(c.line);
        const Printed p = printed(rig, static_cast<int>(std::strlen(c.text)));
        EXPECT_EQ(p.text, c.text) << c.line;
        EXPECT_EQ(p.attrs, c.attrs) << c.line;
        EXPECT_EQ(rig.m.textAttr, 0x07) << c.line;  // normal colours afterwards
        EXPECT_EQ(pc::WhereY(), 2) << c.line;
        EXPECT_EQ(pc::WhereX(), 1) << c.line;
    }
}

TEST(Pis, NextOutputAfterAHighlightedEndIsNormal) {
    Rig rig;
    // The c is highlighted and the last backslash adds nothing, so the line ends in column 3 and
    // the d lands at the start of row 2.
    zarn::pis("ab\\c\\");
    pc::Write('d');
    EXPECT_EQ(rig.attr(1, 2), 0x07);
    EXPECT_EQ(rig.attr(3, 1), 0x70);
}

TEST(Pisz, PrintsBackslashesInYellowAndLeavesGrey) {
    Rig rig;
    zarn::pisz("A\\B");
    EXPECT_EQ(rig.row(1), "A\\B");
    EXPECT_EQ(rig.attr(2, 1), 0x0E);
    EXPECT_EQ(rig.m.textAttr, 0x07);
}

// Without the clearing, row 1 would read "oldnew"; the wait takes the x and must leave the y.
TEST(Pisrc, ClearsPrintsAndWaitsForOneKey) {
    Rig rig("xy");
    pc::Write("old");
    zarn::pisrc("new");
    EXPECT_EQ(rig.row(1), "new");
    EXPECT_EQ(pc::ReadKey(), 'y');
}

TEST(Cursor, HidesWithBit5AndShowsTheUnderline) {
    Rig rig;
    zarn::cursor(0);
    EXPECT_TRUE(rig.m.cursorHidden());
    zarn::cursor(1);
    EXPECT_EQ(rig.m.cursor.start, 6);
    EXPECT_EQ(rig.m.cursor.end, 7);
}

TEST(QuitScreen, AEndsTheProgramWithZero) {
    for (const char* key : {"a", "A"}) {
        Rig rig(key);
        // Stays false when the program ends inside opusteni_hry, which the status alone would not
        // tell from a return.
        bool returned = false;
        const pc::Outcome out = pc::runProgram(rig.m, rig.host, [&] {
            zarn::opusteni_hry();
            returned = true;
        });
        EXPECT_EQ(out.status, 0) << key;
        EXPECT_FALSE(returned) << key;
        EXPECT_EQ(rig.row(1), "") << key;  // the screen was cleared
    }
}

TEST(QuitScreen, AnyOtherKeyReturnsToACleanScreen) {
    for (const char* key : {"n", "N", "{Esc}", "{Enter}", "q", "{Down}"}) {
        Rig rig(key);
        bool returned = false;
        const pc::Outcome out = pc::runProgram(rig.m, rig.host, [&] {
            zarn::opusteni_hry();
            returned = true;
        });
        EXPECT_TRUE(returned) << key;
        EXPECT_FALSE(out.inputExhausted) << key;
        EXPECT_EQ(rig.row(1), "") << key;
    }
}

TEST(QuitScreen, ShowsItsQuestion) {
    Rig rig("n");
    std::string shown;
    // The question has to be caught while the key is being read, as the screen is cleared before
    // the call returns.
    rig.host.addReadObserver([&](const pc::Machine& m, int) { shown = frontends::screenRows(m); });
    zarn::opusteni_hry();
    EXPECT_EQ(shown.substr(0, shown.find("\n\n")),
              "OPUSTENI HRY\nOpravdu si prejes opustit tuto *sqelou* hru?\n\\ano\n\\ne");
}
