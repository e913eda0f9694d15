// The terminal front-end against a terminal that misbehaves: garbage for answers, a far end that
// stops reading, signals from outside, a session without job control.
#include <gtest/gtest.h>

#include <csignal>

#include "terminal_pty.h"

using testing_support::TerminalOnPty;
using namespace std::chrono_literals;

namespace {

// The question the front-end asks when neither --colours nor the environment says.
constexpr std::string_view kColourQuery = "\x1bP$qm\x1b\\";

}  // namespace

TEST(HostileTerminal, GarbageForAnAnswerIsNeverTypedIntoTheGame) {
    // It once typed "lopata" at the prompt, and a Ctrl-C or Ctrl-Z in it ended or froze the game.
    for (const std::string_view garbage : {"lopata\x03", "\x1a", "\x9b?62c\x03"}) {
        TerminalOnPty t;
        ASSERT_TRUE(t.shows(kColourQuery)) << t.output();
        t.type(garbage);
        t.readFor(1000ms);
        EXPECT_FALSE(t.stopped()) << garbage;
        EXPECT_EQ(t.endWithin(0ms), -1) << "ended on " << garbage;
        EXPECT_NE(t.output().find("\x1b[?1049h"), std::string::npos);  // the game is on
    }
}

TEST(HostileTerminal, AHugeTerminalPlays) {
    TerminalOnPty t({"COLORTERM=truecolor"}, {46341, 46341, 0, 0});
    ASSERT_TRUE(t.shows("esavorlin", 0, 20s)) << t.output().size();
    t.type("\r");  // over the logo
    ASSERT_TRUE(t.shows("UVADI", 0, 20s)) << t.output().size();
    EXPECT_EQ(t.endWithin(0ms), -1);
}
