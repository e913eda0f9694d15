/*
 * Feeds scripted keys to an emulated machine and checks what a program reads back, what the screen
 * shows and how the run ends. The Rig holds that machine; the pc:: calls find it without being
 * handed it, so a test builds its Rig first. Tests where the program is to be ended from inside a
 * call wrap it in pc::runProgram and read the Outcome. The last two tests start with no script and
 * type straight into the key buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/text.h"
#include "pc/crt.h"
#include "pc/port.h"
#include "support.h"

using testing_support::Rig;

TEST(Keyboard, ExtendedKeysComeAsZeroThenTheScanCode) {
    Rig rig("a{Down}{PgDn}{F10}{Enter}");
    EXPECT_EQ(pc::ReadKey(), 'a');
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 0x50);  // folds to nothing: it is 'P'
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 'Q');  // PgDn's scan code
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 0x44);
    EXPECT_EQ(pc::ReadKey(), '\r');
}

TEST(Keyboard, AKeyWaitTakesOnlyTheZeroOfAnExtendedKey) {
    Rig rig("{Up}");
    // Takes one byte, so Up's scan code is left for the next read; 0x48 is also a capital H, which
    // folding keeps.
    zarn::waitKey();
    EXPECT_EQ(zarn::readFoldedKey(), 0x48);
}

TEST(Keyboard, KeyPressedSeesAWaitingKeyWithoutTakingIt) {
    Rig rig("{wait 100}x");
    EXPECT_FALSE(pc::KeyPressed());
    pc::Delay(99);
    EXPECT_FALSE(pc::KeyPressed());
    // The key is due at exactly 100 ms: 99 is too early, 99 + 1 is enough.
    pc::Delay(1);
    EXPECT_TRUE(pc::KeyPressed());
    EXPECT_TRUE(pc::KeyPressed());
    EXPECT_EQ(pc::ReadKey(), 'x');
}

TEST(Keyboard, ReadKeyWaitsForATimedKey) {
    Rig rig("{wait 2500}x");
    EXPECT_EQ(pc::ReadKey(), 'x');
    EXPECT_EQ(rig.m.now, 2500 * pc::kMilli);
}

TEST(Keyboard, FoldingTouchesOnlyLetters) {
    EXPECT_EQ(pc::UpCase('a'), 'A');
    EXPECT_EQ(pc::UpCase('z'), 'Z');
    EXPECT_EQ(pc::UpCase('A'), 'A');
    EXPECT_EQ(pc::UpCase('1'), '1');
    // '{' is 0x7B, right after 'z' at 0x7A, so a range check one too wide would show here.
    EXPECT_EQ(pc::UpCase('{'), '{');
    EXPECT_EQ(pc::UpCase('\x1b'), '\x1b');
}

TEST(Keyboard, CtrlBreakPrintsCaretCAndEndsWith255) {
    Rig rig("a{Break}");
    const pc::Outcome out = pc::runProgram(rig.m, rig.host, [] {
        pc::Write("prompt");
        pc::ReadKey();
        pc::ReadKey();
    });
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(rig.row(1), "prompt^C");
    EXPECT_EQ(pc::WhereY(), 2);
}

TEST(Keyboard, CtrlBreakIsNoticedAtTheNextConsoleWrite) {
    Rig rig("{Break}");
    const pc::Outcome out = pc::runProgram(rig.m, rig.host, [] {
        pc::KeyPressed();  // the break arrives while the program looks
        pc::Write("never");
    });
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(rig.row(1), "^C");
}

TEST(Keyboard, LineInputEchoesEditsAndEndsAtEnter) {
    // The x is rubbed out, and Up and Esc add nothing: kol, then o, then toc. Up's scan code must
    // not slip in as an H.
    Rig rig("kolx{Backspace}o{Up}toc{Esc}{Enter}");
    std::string line;
    pc::GotoXY(1, 2);
    const pc::Outcome out = pc::runProgram(rig.m, rig.host, [&] { line = pc::ReadLn(); });
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(line, "kolotoc");
    EXPECT_EQ(rig.row(2), "kolotoc");
    EXPECT_EQ(pc::WhereY(), 3);
    EXPECT_EQ(pc::WhereX(), 1);
}

TEST(Keyboard, RunningOutOfKeysEndsTheRun) {
    Rig rig("a");
    const pc::Outcome out = pc::runProgram(rig.m, rig.host, [] {
        pc::ReadKey();
        // The loop has no exit of its own: the run can end only from inside KeyPressed, once the
        // script is used up.
        while (!pc::KeyPressed()) {
        }
    });
    EXPECT_TRUE(out.inputExhausted);
}

TEST(Keyboard, TheBiosBufferHoldsFifteenKeysAndLosesTheRest) {
    Rig rig("");
    EXPECT_TRUE(pc::typeExtendedKey(rig.m, 0x50));  // an extended key takes one place, not two
    // Starts at 1 because the arrow already holds a place: 14 letters fill the other 14.
    for (int i = 1; i < pc::kKeyBufferKeys; ++i) EXPECT_TRUE(pc::typeKey(rig.m, 'a')) << i;
    EXPECT_FALSE(pc::typeKey(rig.m, 'b'));
    EXPECT_FALSE(pc::typeExtendedKey(rig.m, 0x50));
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_EQ(pc::ReadKey(), 0x50);
    EXPECT_TRUE(pc::typeKey(rig.m, 'c'));  // a key read makes room for one
    EXPECT_FALSE(pc::typeKey(rig.m, 'd'));
    for (int i = 1; i < pc::kKeyBufferKeys; ++i) EXPECT_EQ(pc::ReadKey(), 'a');
    EXPECT_EQ(pc::ReadKey(), 'c');
}

// A run of text (a window's text-input event, a paste) is as many keys as characters: the buffer
// takes 15 of them, never more, and an extended key among them is one key.
TEST(Keyboard, ARunOfTextIsAKeyACharacterAndOverflowsAsKeysDo) {
    Rig rig("");
    std::vector<std::uint8_t> bytes;
    for (char c = 'a'; c <= 'j'; ++c) bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.insert(bytes.end(), {0, 0x50});  // the Down arrow
    for (char c = 'k'; c <= 't'; ++c) bytes.push_back(static_cast<std::uint8_t>(c));
    EXPECT_FALSE(pc::typeKeys(rig.m, bytes));  // 21 keys: 15 wait, 6 are lost
    // 15 keys but 16 bytes, as the arrow is kept as two; the length is passed because the zero
    // byte would otherwise end the string.
    EXPECT_EQ(std::string(rig.m.keys.begin(), rig.m.keys.end()),
              std::string("abcdefghij\0\x50klmn", 16));
}
