#include "terminal_tmux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "child_process.h"
#include "frontends/keylog/save_files.h"
#include "frontends/options.h"
#include "scene_keys.h"

using tmux_test::Pane;

namespace {

// The terminal is left as it was found: its settings, the main screen, the cursor on.
void expectRestored(const Pane& p) {
    EXPECT_TRUE(p.terminalRestored());
    EXPECT_EQ(p.format("#{alternate_on} #{cursor_flag}"), "0 1\n");
    EXPECT_NE(p.screen().find("BEFORE-THE-GAME"), std::string::npos);
}

// Types the headless player's keys ("ab{Enter}{Esc}") into the pane.
void type(const Pane& p, const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            p.keys(std::string(1, keys[i]), true);
            continue;
        }
        const std::size_t close = keys.find('}', i);
        const std::string name = keys.substr(i + 1, close - i - 1);
        p.keys(name == "Esc" ? "Escape" : name == "Space" ? "Space" : name);
        i = close;
    }
}

// Whether `text` on the screen is drawn with the SGR parameters `sgr` (among the last ones set).
bool drawnWith(const std::string& screen, const std::string& text, const std::string& sgr) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) return false;
    const std::size_t from = at > 48 ? at - 48 : 0;
    return screen.substr(from, at - from).find(sgr + "m") != std::string::npos;
}

// These tests need tmux (tools/deps.sh test installs it).
class TerminalInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    }
};

constexpr const char* kPrompt = "Jinak stiskni pouze ENTER";

// Over the titles to the password prompt.
bool toPrompt(const Pane& p) {
    type(p, scene_keys::intro);
    return p.shows(kPrompt);
}

}  // namespace

// A display that does not answer is no display: the game plays in the terminal it was started in.
TEST_F(TerminalInTmux, WithoutAnXServerBehindDisplayTheGamePlaysInTheTerminal) {
    Pane p("", 80, 25, "DISPLAY=:97 COLORTERM=truecolor LANG=C.UTF-8");
    ASSERT_TRUE(toPrompt(p)) << p.screen();
    EXPECT_EQ(p.format("#{alternate_on}"), "1\n");
}

TEST_F(TerminalInTmux, ThePromptTheFirstSceneAndTheQuitScreen) {
    Pane p("--terminal");
    ASSERT_TRUE(toPrompt(p)) << p.screen();
    EXPECT_EQ(p.format("#{alternate_on}"), "1\n");
    const std::string prompt = p.screen(true);
    EXPECT_NE(prompt.find("38;2;170;170;170m"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("48;2;170;170;170mENTER"), std::string::npos) << prompt;
    type(p, "{Enter}" + scene_keys::story);
    ASSERT_TRUE(p.shows("stiskni klavesu n.")) << p.screen();
    const std::string scene = p.screen(true);
    EXPECT_TRUE(drawnWith(scene, "VEZENI", "38;2;255;255;85")) << scene;      // yellow
    EXPECT_NE(scene.find("48;2;170;170;170md"), std::string::npos) << scene;  // "\dvermi"
    p.keys("q", true);
    ASSERT_TRUE(p.shows("OPUSTENI HRY")) << p.screen();
    EXPECT_NE(p.screen(true).find("48;2;170;170;170ma"), std::string::npos);  // "\ano"
    p.keys("n", true);  // back to the cell as it was
    ASSERT_TRUE(p.shows("stiskni klavesu n.")) << p.screen();
    p.keys("Escape");
    ASSERT_TRUE(p.shows("OPUSTENI HRY")) << p.screen();
    p.keys("a", true);
    ASSERT_TRUE(p.endsWithin());
    EXPECT_EQ(p.status(), 0);
    expectRestored(p);
}

TEST_F(TerminalInTmux, SixteenColoursWhenTheTerminalHasNoMore) {
    Pane p("--terminal", 80, 25, "TERM=xterm LANG=C");
    // What is typed while the terminal is asked about its colours is dropped: keys wait for it.
    ASSERT_TRUE(p.shows("Tesavorlin")) << p.screen();
    ASSERT_TRUE(toPrompt(p)) << p.screen();
    const std::string coloured = p.screen(true);
    EXPECT_EQ(coloured.find("38;2;"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("30m"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("47mENTER"), std::string::npos) << coloured;
}

TEST_F(TerminalInTmux, CtrlCIsCtrlBreakAndTheTerminalIsRestored) {
    Pane p("--terminal");
    ASSERT_TRUE(toPrompt(p));
    p.keys("C-c");
    ASSERT_TRUE(p.endsWithin()) << p.screen();
    EXPECT_EQ(p.status(), 255);
    expectRestored(p);
}

TEST_F(TerminalInTmux, CtrlZHandsTheTerminalToTheShellUntilFg) {
    // A shell with job control stops the game as a job; without one nobody could continue it,
    // and Ctrl-Z does nothing (see HostileTerminal.CtrlZWithoutJobControlGoesOn).
    Pane sh(tmux_test::InteractiveShell{});
    ASSERT_TRUE(sh.shows("$")) << sh.screen();
    sh.keys(std::string(ZARN2_BINARY) + " --terminal", true);
    sh.keys("Enter");
    ASSERT_TRUE(toPrompt(sh)) << sh.screen();
    sh.keys("C-z");
    ASSERT_TRUE(sh.shows("Stopped")) << sh.screen();
    EXPECT_EQ(sh.format("#{alternate_on} #{cursor_flag}"), "0 1\n");
    sh.keys("fg", true);
    sh.keys("Enter");
    ASSERT_TRUE(sh.shows(kPrompt)) << sh.screen();
    EXPECT_EQ(sh.format("#{alternate_on}"), "1\n");
    type(sh, "lopata");  // raw again: each key reaches the game at once, without an echo
    ASSERT_TRUE(sh.shows("lopata")) << sh.screen();
    sh.keys("C-c");
    ASSERT_TRUE(Pane::eventually([&] { return sh.format("#{alternate_on}") == "0\n"; }));
    // The answer to the last frame's question may reach the shell after the game: cleared.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sh.keys("C-u");
    sh.keys("echo STATUS=$?", true);  // fg's status is the game's
    sh.keys("Enter");
    ASSERT_TRUE(sh.shows("STATUS=255")) << sh.screen();
}

TEST_F(TerminalInTmux, EverySignalThatEndsAProgramRestoresTheTerminalFirst) {
    // They once left it raw, on the alternate screen, the cursor hidden.
    for (int signo : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGPROF, SIGRTMIN + 1}) {
        Pane p("--terminal");
        ASSERT_TRUE(p.shows("Tesavorlin")) << p.screen();
        p.signal(signo);
        ASSERT_TRUE(p.endsWithin()) << signo << p.screen();
        EXPECT_EQ(p.status(), 128 + signo);  // ended by that signal
        expectRestored(p);
    }
}

TEST_F(TerminalInTmux, AGameStoppedFromOutsideIsRawAgainWhenContinued) {
    Pane p("--terminal");
    ASSERT_TRUE(toPrompt(p)) << p.screen();
    p.signal(SIGSTOP);
    // What a shell does while a job is stopped: its own terminal modes.
    const std::string tty = p.format("#{pane_tty}").substr(0, p.format("#{pane_tty}").size() - 1);
    tmux_test::output("stty -F " + tty + " sane");
    p.signal(SIGCONT);
    EXPECT_TRUE(Pane::eventually([&] {
        return tmux_test::output("stty -F " + tty + " -a").find("-icanon") != std::string::npos;
    }));
    type(p, "lopata");
    ASSERT_TRUE(p.shows("lopata")) << p.screen();
    p.keys("C-c");
    ASSERT_TRUE(p.endsWithin()) << p.screen();
    EXPECT_EQ(p.status(), 255);
    expectRestored(p);
}

// SIGTERM and SIGHUP end the game as the end of input does: the terminal put back, and the game
// kept as the autosave, which --continue plays on from at the very screen it was left on.
TEST_F(TerminalInTmux, SigtermAndSighupRestoreTheTerminalAndKeepTheGame) {
    std::string error;
    const std::string autosave = frontends::keylog::autosavePath(error);
    ASSERT_FALSE(autosave.empty()) << error;
    for (auto [signo, status] : {std::pair{SIGTERM, 128 + SIGTERM}, {SIGHUP, 4}}) {
        std::filesystem::remove(autosave);
        Pane p("--terminal");
        ASSERT_TRUE(toPrompt(p));
        p.signal(signo);
        ASSERT_TRUE(p.endsWithin()) << p.screen();
        EXPECT_EQ(p.status(), status) << signo;
        expectRestored(p);
        frontends::Options o;
        o.continueLast = true;
        frontends::StartLog start;
        ASSERT_EQ(frontends::openStartLog(o, start), "") << signo;
        const testing_support::CommandResult left = testing_support::zarn2("--plain --continue");
        EXPECT_NE(left.out.find("Pokud ses dostal ve hre dal, zadej prislusne heslo."),
                  std::string::npos)
            << signo << left.out;
    }
}

TEST_F(TerminalInTmux, ASmallTerminalIsToldAndTheGameGoesOnAtEightyByTwentyFour) {
    Pane p("--terminal");
    ASSERT_TRUE(toPrompt(p));
    p.resize(60, 20);
    ASSERT_TRUE(p.shows("this one is 60x20")) << p.screen();
    p.keys("x", true);  // typed blind: not taken
    p.resize(80, 24);
    ASSERT_TRUE(p.shows(kPrompt)) << p.screen();
    type(p, "{Enter}" + scene_keys::story);
    ASSERT_TRUE(p.shows("stiskni klavesu n.")) << p.screen();
    p.keys("C-c");
    ASSERT_TRUE(p.endsWithin()) << p.screen();
    EXPECT_EQ(p.status(), 255);
    expectRestored(p);
}

// F1 draws the menu over the screen in the text mode's own glyphs and never into the game's
// screen: Esc gives the prompt back as it was. What is told goes to the row under the game's
// screen (the title keeps the game's name), and the death screen's way back is told there too.
TEST_F(TerminalInTmux, TheMenuAndTheNoticesAreDrawnOverTheGame) {
    Pane p("--terminal", 80, 26);
    ASSERT_TRUE(toPrompt(p)) << p.screen();
    const std::string prompt = p.screen();
    p.keys("F1");
    ASSERT_TRUE(p.shows("ZARN 2: nabidka")) << p.screen();
    EXPECT_TRUE(p.shows("\u2554\u2550")) << p.screen();  // the box's double-line corner
    p.keys("Down");
    p.keys("x", true);
    p.keys("Escape");
    EXPECT_TRUE(Pane::eventually([&] { return p.screen() == prompt; })) << p.screen();
    p.keys("C-s");
    ASSERT_TRUE(p.shows(" ulozeno: ")) << p.screen();
    const std::string saved = p.screen();
    EXPECT_EQ(saved.substr(0, saved.rfind('\n', saved.size() - 2)),
              prompt.substr(0, prompt.rfind('\n', prompt.size() - 2)))
        << "the notice is not under the game's screen";
    EXPECT_EQ(p.format("#{pane_title}").find("ulozeno"), std::string::npos);
    type(p, "{Enter}" + scene_keys::story + "z-");
    EXPECT_TRUE(p.shows("Ctrl+U vezme osudnou volbu zpet")) << p.screen();
}
