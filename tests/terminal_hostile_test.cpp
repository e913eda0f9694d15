// The terminal front-end against a terminal that misbehaves: garbage for answers, a far end that
// stops reading, signals from outside, a session without job control.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"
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

TEST(HostileTerminal, CtrlZWithoutJobControlGoesOn) {
    // As the leader of its own session (xterm -e, ssh -t) nobody could continue a stopped game:
    // it once stopped itself there for ever.
    TerminalOnPty t({"COLORTERM=truecolor"});
    ASSERT_TRUE(t.shows("esavorlin")) << t.output();
    const std::size_t before = t.output().size();
    t.type("\x1a");
    t.readFor(1000ms);
    EXPECT_FALSE(t.stopped());
    EXPECT_TRUE(t.shows("\x1b[?1049h", before, 5s));  // the game took its screen back
    t.type("\x03");
    const int w = t.endWithin(20s);
    EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 255) << w;
}

TEST(HostileTerminal, CtrlCLeavesALineOnTheNormalScreen) {
    // The ^C the game draws goes with the alternate screen.
    TerminalOnPty t({"COLORTERM=truecolor"});
    ASSERT_TRUE(t.shows("esavorlin")) << t.output();
    t.type("\x03");
    const int w = t.endWithin(20s);
    EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 255) << w;
    const std::size_t left = t.output().rfind("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos) << t.output();
    EXPECT_NE(t.output().find("zarn2: the game was ended by Ctrl-C (Ctrl-Break)", left),
              std::string::npos)
        << t.output().substr(left);
}

TEST(HostileTerminal, ATerminalThatStopsReadingCannotHoldTheWayOut) {
    // A stalled connection: the game's frames fill the terminal, then SIGTERM. The program once
    // blocked for ever putting the terminal back and writing its last line.
    for (int signo : {SIGTERM, SIGHUP, SIGUSR1}) {
        TerminalOnPty t({"COLORTERM=truecolor"});
        ASSERT_TRUE(t.shows("esavorlin")) << t.output();
        std::this_thread::sleep_for(1500ms);  // the titles animate; nobody reads them
        kill(t.pid(), signo);
        const int w = t.endWithin(5s, false);
        ASSERT_NE(w, -1) << "still running after signal " << signo;
        if (signo == SIGHUP)
            EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 4) << w;
        else
            EXPECT_TRUE(WIFSIGNALED(w) && WTERMSIG(w) == signo) << w;
    }
}

TEST(HostileTerminal, ALongResumeEndsAtOnceBySignalOrCtrlC) {
    // Eight hours on the logo with a check that is wrong: seconds of replay after the terminal
    // was taken over, which a signal or Ctrl-C once waited out, SIGTERM then lost to the refusal.
    const testing_support::ScratchFolder folder;
    const std::string save = folder / "wrong8h.zlog";
    std::ofstream(save) << "{log 1 seed 7}\n{end 28800000000000 check 1234}\n";
    const std::vector<std::string> env{"COLORTERM=truecolor",
                                       "XDG_DATA_HOME=" + folder.path().string()};
    struct Case {
        int signo;       // sent, or 0: Ctrl-C typed
        bool signalled;  // ended by the signal, else with `status`
        int status;
        std::string_view line;  // on the normal screen, when not empty
    };
    for (const Case c : {Case{SIGTERM, true, 0, {}}, Case{SIGHUP, false, 4, {}},
                         Case{0, false, 255, "zarn2: the game was ended by Ctrl-C"}}) {
        TerminalOnPty t(env, {25, 80, 0, 0}, {}, {"--resume", save});
        ASSERT_TRUE(t.shows("ZARN 2 - nahravam")) << t.output();
        const std::size_t before = t.output().size();
        if (c.signo != 0)
            kill(t.pid(), c.signo);
        else
            t.type("\x03");
        const int w = t.endWithin(1s);
        ASSERT_NE(w, -1) << "still replaying after signal " << c.signo;
        if (c.signalled)
            EXPECT_TRUE(WIFSIGNALED(w) && WTERMSIG(w) == c.signo) << w;
        else
            EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == c.status) << c.signo << ": " << w;
        const std::size_t left = t.output().find("\x1b[?1049l", before);
        ASSERT_NE(left, std::string::npos) << c.signo;  // the terminal put back
        EXPECT_NE(t.output().find(c.line, left), std::string::npos) << t.output().substr(left);
    }
}

TEST(HostileTerminal, NoDescriptorsLeftIsToldNotASessionThatSignalsCannotEnd) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' run time needs descriptors of its own";
#endif
    // With four descriptors its signal pipe could not be made, and SIGTERM was lost for good.
    TerminalOnPty t({"COLORTERM=truecolor"}, {25, 80, 0, 0}, [] {
        for (int fd = 3; fd < 1024; ++fd) close(fd);  // what the test runner left open
        const rlimit four{4, 4};
        setrlimit(RLIMIT_NOFILE, &four);
    });
    const int w = t.endWithin(20s);
    EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 5) << w;
    EXPECT_NE(t.output().find("zarn2: cannot take over the terminal: Too many open files"),
              std::string::npos)
        << t.output();
}

namespace {

constexpr uid_t kNobody = 65534;

// Whether user `who` can run the build's zarn2 (a build under /root is out of another's reach).
bool canRun(uid_t who) {
    const pid_t pid = testing_support::spawn({"test", "-x", ZARN2_BINARY}, {}, {}, {}, [who] {
        if (setgid(who) != 0 || setuid(who) != 0) _exit(1);
    });
    int w = 0;
    return waitpid(pid, &w, 0) == pid && WIFEXITED(w) && WEXITSTATUS(w) == 0;
}

}  // namespace

TEST(HostileTerminal, TheTerminalOfAnotherUserIsPlayedAllTheSame) {
    // After `su` to another user the terminal still belongs to the first, and its name cannot be
    // opened; the descriptors the game was given reach it all the same. It was refused once.
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to play as another user";
    if (!canRun(kNobody)) GTEST_SKIP() << "the build is out of reach of user " << kNobody;
    TerminalOnPty t({"COLORTERM=truecolor", "HOME=/nonexistent"}, {25, 80, 0, 0}, [] {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    });
    ASSERT_TRUE(t.shows("esavorlin")) << t.output();
    t.type("\x03");
    const int w = t.endWithin(20s);
    EXPECT_TRUE(WIFEXITED(w) && WEXITSTATUS(w) == 255) << w << t.output();
}
