/*
 * Drives the console calls on a Rig made anew in each test, then reads the text cells, attribute
 * byte, cursor and clock back from its machine. Columns and rows count from 1, up to column 80 and
 * row 25.
 */
#include <gtest/gtest.h>

#include "pc/crt.h"
#include "support.h"

using testing_support::Rig;

TEST(Console, WritesAtTheCursorInTheCurrentAttribute) {
    Rig rig;
    pc::TextColor(14);
    pc::TextBackground(1);
    pc::GotoXY(5, 3);
    pc::Write("ab");
    pc::Write(-42L);
    EXPECT_EQ(rig.row(3), "    ab-42");
    // Background 1 in the high four bits, foreground 14 in the low: 0x1E.
    EXPECT_EQ(rig.attr(5, 3), 0x1E);
    EXPECT_EQ(pc::WhereX(), 10);
    EXPECT_EQ(pc::WhereY(), 3);
}

TEST(Console, BackgroundKeepsOnlyThreeBitsAndForegroundFour) {
    Rig rig;
    pc::TextColor(7);
    pc::TextBackground(15);  // shows as 7
    EXPECT_EQ(rig.m.textAttr, 0x77);
    pc::TextColor(0x1C);  // only the low four bits count
    // 0x1C loses its bit 4 and leaves 0x0C; the background 7 set before stays.
    EXPECT_EQ(rig.m.textAttr, 0x7C);
    pc::TextBackground(0);
    EXPECT_EQ(rig.m.textAttr, 0x0C);
}

TEST(Console, WrapsAtColumn80AndScrollsAtTheBottom) {
    Rig rig;
    pc::GotoXY(79, 1);
    pc::Write("xyz");
    EXPECT_EQ(rig.row(1).substr(78), "xy");
    EXPECT_EQ(rig.row(2), "z");
    pc::GotoXY(1, 25);
    pc::Write("last");
    pc::WriteLn();
    EXPECT_EQ(rig.row(24), "last");
    EXPECT_EQ(rig.row(25), "");
    // Row 2 held the wrapped "z", and the line end on row 25 moved each row up by one.
    EXPECT_EQ(rig.row(1), "z");  // the old first row scrolled away
    EXPECT_EQ(pc::WhereY(), 25);
}

TEST(Console, GotoOutsideTheScreenIsIgnored) {
    Rig rig;
    pc::GotoXY(10, 10);
    // Each call breaks one bound and is dropped whole: the valid row 1 beside column 81 is not
    // taken either.
    pc::GotoXY(81, 1);
    pc::GotoXY(1, 26);
    pc::GotoXY(0, 5);
    EXPECT_EQ(pc::WhereX(), 10);
    EXPECT_EQ(pc::WhereY(), 10);
}

TEST(Console, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
    Rig rig;
    pc::TextBackground(1);
    pc::GotoXY(7, 7);
    pc::ClrScr();
    EXPECT_EQ(rig.attr(80, 25), 0x17);
    EXPECT_EQ(rig.ch(80, 25), ' ');
    EXPECT_EQ(pc::WhereX(), 1);
    EXPECT_EQ(pc::WhereY(), 1);
}

TEST(Console, DelayTakesEmulatedTime) {
    Rig rig;
    const pc::Nanos before = rig.m.now;
    pc::Delay(20);
    EXPECT_EQ(rig.m.now - before, 20 * pc::kMilli);
}
