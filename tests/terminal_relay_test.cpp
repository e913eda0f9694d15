// The terminal front-end behind a slow link (the test relay): keys and their answers as a player
// over a remote shell session gets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "frontends/terminal/frame_pacer.h"
#include "tests/relay/key_answers.h"
#include "tests/scratch_folder.h"

namespace {

const std::function<void()> player = relay::terminalPlayer(ZARN2_BINARY);

constexpr pc::Nanos kPatience = 20 * pc::kSecond;

bool reaches(relay::Relay& r, const char* text) {
    return r.runUntil([&] { return r.screen().shows(text); }, kPatience);
}

}  // namespace

// The measuring instrument itself: a program that writes without end fills the window and no
// more, and the reader gets the bytes no sooner and no faster than the link allows. Each bound is
// the link's own schedule read after the relay last looked, so a busy machine cannot break it.
TEST(TestRelay, HoldsItsWindowItsRateAndItsLatency) {
    const relay::Link link = relay::remoteShell();
    relay::Relay r(link, [] {
        execl("/bin/sh", "sh", "-c", "stty raw -echo; exec cat /dev/zero",
              static_cast<char*>(nullptr));
    });
    const pc::Nanos start = relay::now();
    ASSERT_TRUE(r.runUntil([&] { return r.delivered() > 0; }, kPatience));
    EXPECT_GE(relay::now() - start, link.latency);
    std::size_t most = 0;
    const auto fullest = [&] {
        most = std::max(most, r.inFlight());
        return most >= link.buffer - 65536;  // one read short of full: the program waits
    };
    ASSERT_TRUE(r.runUntil(fullest, kPatience)) << most;
    r.runUntil(
        [&] {
            fullest();
            return false;
        },
        200 * pc::kMilli);
    EXPECT_LE(most, link.buffer);
    const double sending = double(relay::now() - r.linkStart() - link.latency) / 1e9;
    EXPECT_LE(double(r.delivered()), sending * link.bitsPerSecond / 8);
}

TEST(TerminalBehindRelay, EscAndEveryArrowArriveAsTheKeysTheyAreThoughPacketsComeApart) {
    relay::Link link = relay::remoteShell();
    link.split = true;  // "ESC" and "[A", "ESC [" and "5~"..., answers too
    link.splitGapMin = 100 * pc::kMilli;
    link.splitGapMax = 200 * pc::kMilli;
    relay::Relay r(link, player);
    ASSERT_TRUE(reaches(r, "Tesavorlin")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "UVADI")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "pouze ENTER")) << r.screen().text();
    // The line input takes no extended key: a sequence taken apart would type its characters
    // into the password, and level 1 would begin instead of level 2.
    for (const char* key : {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1b[5~",
                            "\x1b[1;5D", "\x1b[H", "\x1bOF"})
        r.type(key);
    r.type("kolotoc\r");
    ASSERT_TRUE(reaches(r, "spadlo")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "Nachazis se na nadvori")) << r.screen().text();
    r.type("\x1b");  // a lone Esc: the quit screen
    ASSERT_TRUE(reaches(r, "OPUSTENI HRY")) << r.screen().text();
}

// Behind a full window the answer came after 2 MB and 1.7 s; now only a few frames may be on
// their way before it. The bytes are the measure: the times (about 160 ms, bench_terminal gives
// them) grow on a loaded machine, so they are held only to what no pile of frames allows.
void expectPromptAnswers(const relay::Answers& a) {
    ASSERT_GE(relay::maxMs(a), 0) << "an answer never came";
    EXPECT_LE(relay::maxBehind(a), 512u * 1024);
    EXPECT_LE(relay::maxMs(a), 1000);
}

TEST(TerminalBehindRelay, AKeyOnTheAnimatedLogoIsAnsweredWithoutWaitingBehindFrames) {
    expectPromptAnswers(relay::logoAnswers(relay::remoteShell(), player, 20, 5));
}

TEST(TerminalBehindRelay, AKeyOnALevelScreenIsAnsweredWithoutWaitingBehindFrames) {
    expectPromptAnswers(relay::levelAnswers(relay::remoteShell(), player, 20));
}

TEST(TerminalBehindRelay, ATerminalThatNeverAnswersStillSeesTheGameAndIsAskedNoMore) {
    relay::Relay r(relay::Link{}, player);
    r.screen().setAnswers(false);
    ASSERT_TRUE(reaches(r, "Tesavorlin")) << r.screen().text();
    r.type("\r");
    ASSERT_TRUE(reaches(r, "UVADI")) << r.screen().text();
    r.runFor(frontends::terminal::FramePacer::kSilenceLimit);
    const int asked = r.screen().questions();
    const std::size_t shown = r.delivered();
    r.runFor(500 * pc::kMilli);
    EXPECT_EQ(r.screen().questions(), asked);
    EXPECT_GT(r.delivered(), shown);  // the title's strips go on growing
}

TEST(TerminalBehindRelay, NoAnswerOwedAtTheEndIsLeftForTheShell) {
    // The shell after the game keeps what the terminal sends for a second.
    const testing_support::ScratchFolder folder;
    const std::string left = folder / "left-for-the-shell";
    relay::Relay r(relay::remoteShell(), [&] {
        const std::string script = std::string("COLORTERM=truecolor LANG=C.UTF-8 TERM=xterm ") +
                                   ZARN2_BINARY +
                                   " --terminal; stty raw -echo min 0 time 10; cat > " + left;
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    });
    ASSERT_TRUE(reaches(r, "Tesavorlin")) << r.screen().text();
    r.type("\x03");  // Ctrl-Break while frames and their questions are on their way
    r.runFor(2 * pc::kSecond);
    std::ifstream in(left);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(in.is_open());
    EXPECT_EQ(got, "");
}
