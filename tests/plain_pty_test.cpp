#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "frontends/common/screen_text.h"
#include "frontends/keylog/key_script.h"
#include "frontends/keylog/log_link.h"
#include "frontends/keylog/replay.h"
#include "frontends/keylog/save_files.h"
#include "levels/level1.h"
#include "recorded_game.h"
#include "scene_keys.h"

namespace {

using testing_support::rowsOf;

// Whether a line is one of plain mode's cues (a game line may stand in parentheses too).
bool isCue(const std::string& line) {
    return line == "(klavesa)" || line == "(heslo, Enter)" || line.starts_with("(klavesy: ") ||
           line.ends_with(" (klavesa)");
}

// zarn2 --plain on a pseudo-terminal of its own, as a screen reader's user runs it.
class PlainOnPty {
  public:
    PlainOnPty() {
        pid_ = testing_support::spawnOnPty({ZARN2_BINARY, "--plain"}, {25, 80, 0, 0}, master_);
    }
    ~PlainOnPty() {
        if (master_ >= 0) close(master_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void type(const std::string& keys) const {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the game writes until the next cue line, or until it ends; "" if neither comes in
    // a time generous enough for a loaded machine.
    std::string untilCue() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (std::size_t line = taken_;;) {
            for (std::size_t eol; (eol = all_.find('\n', line)) != std::string::npos;
                 line = eol + 1) {
                if (!isCue(all_.substr(line, eol - line))) continue;
                std::string chunk = all_.substr(taken_, eol + 1 - taken_);
                taken_ = eol + 1;
                return chunk;
            }
            if (ended_ || std::chrono::steady_clock::now() > end) {
                std::string rest = all_.substr(taken_);
                taken_ = all_.size();
                return rest;
            }
            readSome(end);
        }
    }

    // The exit status once the program has ended; -1 if it does not end in time.
    int exitStatus() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ended_ && std::chrono::steady_clock::now() < end) readSome(end);
        int status = 0;
        for (int i = 0; i < 2000 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10'000);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Reads what the game writes until `text` is in it, calling `meanwhile` every half second;
    // false if it does not come within `limit`.
    bool tellsWithin(const std::string& text, std::chrono::seconds limit,
                     const std::function<void()>& meanwhile) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + limit;
        for (auto tick = Clock::now(); all_.find(text, taken_) == std::string::npos;) {
            if (ended_ || Clock::now() > end) return false;
            readSome(std::min(end, tick + std::chrono::milliseconds(500)));
            if (Clock::now() < tick + std::chrono::milliseconds(500)) continue;
            meanwhile();
            tick = Clock::now();
        }
        return true;
    }

    void hangUp() {
        close(master_);
        master_ = -1;
        ended_ = true;
    }

    const std::string& everything() const { return all_; }

  private:
    void readSome(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) {
            ended_ = true;  // EIO: the program has gone and closed its side
            return;
        }
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') all_ += buf[i];  // the terminal's line ends
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    bool reaped_ = false;
    std::string all_;
    std::size_t taken_ = 0;
};

std::size_t occurrences(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (const std::string& l : rowsOf(text)) n += l == line ? 1 : 0;
    return n;
}

// A transcript row as plain mode tells it: highlighted runs in brackets, frames and blocks
// (U+2500-U+259F) as blanks, no trailing blanks.
std::string toldAs(const std::string& row) {
    std::string s;
    bool inRun = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool highlighted = row[i] == '\\' && i + 1 < row.size();
        if (highlighted != inRun) s += highlighted ? '[' : ']';
        inRun = highlighted;
        if (highlighted) ++i;
        const unsigned char c = static_cast<unsigned char>(row[i]);
        if (c == 0xE2 && i + 2 < row.size() &&
            (static_cast<unsigned char>(row[i + 1]) == 0x94 ||
             static_cast<unsigned char>(row[i + 1]) == 0x95 ||
             static_cast<unsigned char>(row[i + 1]) == 0x96)) {
            s += ' ';
            i += 2;
        } else {
            s += row[i];
        }
    }
    if (inRun) s += ']';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Every line the cell showed, in the order they first came, from the headless player's screens.
std::vector<std::string> cellLines(const std::string& keys) {
    std::vector<std::string> lines;
    for (const auto& read : testing_support::record<zarn::Level1State>("", keys).reads) {
        if (!read.state) continue;
        for (const std::string& row : read.rows()) {
            const std::string told = toldAs(row);
            if (!told.empty() && std::find(lines.begin(), lines.end(), told) == lines.end())
                lines.push_back(told);
        }
    }
    return lines;
}

// The keys a script types, one a cue.
std::vector<std::string> keysOf(const std::string& script) {
    std::vector<std::string> keys;
    for (const frontends::ScriptKey& k : frontends::parseKeys(script).keys)
        keys.emplace_back(k.bytes.begin(), k.bytes.end());
    return keys;
}

// The cell won the shortest way; the courtyard's scene then quits.
const std::string kLevelOneSolution = "om-ov-or-sv-bo-kl-bv-bu-";

}  // namespace

TEST(PlainOnPty, TheLevelOneSolutionIsToldLineByLineEachOnceWithKeysAndCues) {
    const std::string game =
        scene_keys::startAtLevel(1) + kLevelOneSolution + scene_keys::mezilev1 + "{Enter}qa";
    PlainOnPty p;
    std::size_t cues = 0;
    for (const std::string& key : keysOf(game)) {
        const std::vector<std::string> heard = rowsOf(p.untilCue());
        ASSERT_FALSE(heard.empty() || !isCue(heard.back())) << "no cue before key " << cues << ":\n"
                                                            << p.everything();
        ++cues;
        p.type(key);
    }
    ASSERT_EQ(p.exitStatus(), 0) << p.everything();
    const std::string& told = p.everything();
    EXPECT_NE(told.find("Jinak stiskni pouze [ENTER]\n(heslo, Enter)\n"), std::string::npos);
    EXPECT_NE(
        told.find("[obrazek] Barevny sum, ktery se preleva, a v nem jmeno: Tesavorlin (klavesa)\n"),
        std::string::npos);
    EXPECT_NE(told.find("OPUSTENI HRY\n"), std::string::npos);
    // Its emulated play time told last, outside the game's text.
    EXPECT_TRUE(std::regex_search(
        told, std::regex("\nzarn2: Cas hry: 0:0[0-9]:[0-5][0-9]\\.[0-9]{3}\r?\n$")))
        << told.substr(told.size() - std::min<std::size_t>(told.size(), 200));
    // Each line of the cell's scene, menus and answers once, in the order the game showed them.
    const std::vector<std::string> expected = cellLines(game);
    ASSERT_GT(expected.size(), 30u);
    std::size_t last = 0;
    for (const std::string& line : expected) {
        EXPECT_EQ(occurrences(told, line), 1u) << line;
        const std::size_t at = told.find(line + "\n");
        EXPECT_GE(at, last) << "out of order: " << line;
        last = at == std::string::npos ? last : at;
    }
    EXPECT_NE(
        told.find("(klavesy: d dvermi, o okynkem, b dzban, k kavalec, s stul, z zidle, p papir, "
                  "n)\n"),
        std::string::npos);
    EXPECT_EQ(told.find('\x1b'), std::string::npos) << "an escape sequence was written";
}

TEST(PlainOnPty, CtrlCIsCtrlBreakAndAHangUpEndsWithStatusFour) {
    // Over the titles to the password prompt.
    auto toPrompt = [](PlainOnPty& p) {
        for (int i = 0; i < 5; ++i) {
            if (p.untilCue().ends_with("(heslo, Enter)\n")) return true;
            p.type("\r");
        }
        return false;
    };
    {
        PlainOnPty p;
        ASSERT_TRUE(toPrompt(p)) << p.everything();
        p.type("\x03");
        EXPECT_EQ(p.exitStatus(), 255);
    }
    PlainOnPty p;
    ASSERT_TRUE(toPrompt(p)) << p.everything();
    p.hangUp();
    EXPECT_EQ(p.exitStatus(), 4);
}

TEST(PlainOnPty, ThePasswordIsEchoedAndCtrlRTellsTheWholeScreenAgain) {
    PlainOnPty p;
    for (int i = 0; i < 5 && !p.untilCue().ends_with("(heslo, Enter)\n"); ++i) p.type("\r");
    p.type("ko");
    EXPECT_TRUE(p.tellsWithin("ko", std::chrono::seconds(20), [] {})) << p.everything();
    p.type("\x12");  // Ctrl+R
    const std::string again = p.untilCue();
    EXPECT_TRUE(again.starts_with("ko\n")) << again;  // the echo, then a line of its own
    EXPECT_NE(again.find("Pokud ses dostal ve hre dal, zadej prislusne heslo.\n"),
              std::string::npos)
        << again;
    EXPECT_TRUE(again.ends_with("(heslo, Enter)\n")) << again;
}

TEST(PlainOnPty, AKeyFloodDoesNotLockThePlayerOut) {
    // 100 KB pasted at the cell once kept the help key waiting for a minute and a half: the
    // PC's keyboard buffer holds 15 keys and loses the rest.
    PlainOnPty p;
    for (const std::string& key : keysOf(scene_keys::startAtLevel(1))) {
        ASSERT_TRUE(isCue(rowsOf(p.untilCue()).back())) << p.everything();
        p.type(key);
    }
    ASSERT_NE(p.untilCue().find("(klavesy: d dvermi, o okynkem,"), std::string::npos);
    std::atomic<bool> pasted = false;
    std::thread paste([&] {
        p.type(std::string(100'000, 'x'));
        pasted = true;
    });
    const bool answered = p.tellsWithin("ZAKLADNI NAPOVEDA", std::chrono::seconds(20), [&] {
        if (pasted) p.type("n");  // again and again: a key typed while the buffer is full is lost
    });
    paste.join();
    EXPECT_TRUE(answered) << p.everything().substr(p.everything().size() - 400);
}

TEST(PlainMode, AFailedWriteEndsTheGameWithTheRunTimeError) {
    int in[2], out[2], err[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    close(out[0]);  // nobody reads what the game writes
    const pid_t pid = testing_support::spawn({ZARN2_BINARY, "--plain"}, {}, {}, {}, [&] {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[1], err[0], err[1]}) close(fd);
    });
    close(in[0]);
    close(out[1]);
    close(err[1]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(write(in[1], "k", 1), 1);  // its echo is the game's next write
    int status = 0;
    waitpid(pid, &status, 0);
    std::signal(SIGPIPE, previous);
    char buf[256] = {};
    const ssize_t n = read(err[0], buf, sizeof buf - 1);
    close(in[1]);
    close(err[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 160);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0),
              "Runtime error 160: device write fault\n");
}

// Chords in plain mode at the moments a person's keys can bring them: in one read with a key
// (typed fast, one packet over SSH, a paste) or just after it. What is told as saved loads, and
// a load that fails leaves the game going on.
TEST(PlainOnPty, AChordInOneReadWithAKeySavesWhatLoadsAndAFailedLoadLeavesTheGame) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zarn2-plain-chords-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "zarn2");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string quick = (data / "zarn2" / frontends::keylog::kQuickSlot).string();
    auto toTheCell = [](PlainOnPty& p) {
        for (const std::string& key : keysOf(scene_keys::startAtLevel(1))) {
            ASSERT_TRUE(isCue(rowsOf(p.untilCue()).back())) << p.everything();
            p.type(key);
        }
        ASSERT_NE(p.untilCue().find("(klavesy: d dvermi, o okynkem,"), std::string::npos);
    };
    const struct {
        const char* what;
        std::string first, second;  // written one after the other
        int gapMs;
    } saves[] = {
        {"key and Ctrl+S in one write", "o\x13", "", 0},
        {"Ctrl+S and key in one write", "\x13o", "", 0},
        {"Ctrl+S 1 ms after the key", "o", "\x13", 1},
        {"Ctrl+S 30 ms after the key", "o", "\x13", 30},
    };
    for (const auto& s : saves) {
        std::filesystem::remove(quick);
        PlainOnPty p;
        toTheCell(p);
        p.type(s.first);
        if (!s.second.empty()) {
            usleep(s.gapMs * 1000);
            p.type(s.second);
        }
        EXPECT_TRUE(p.tellsWithin("[zarn2: ulozeno: ", std::chrono::seconds(20), [] {})) << s.what;
        const frontends::keylog::LoadedLog log = frontends::keylog::readLog(quick, true);
        ASSERT_EQ(log.error, "") << s.what;
        EXPECT_EQ(frontends::keylog::verifyReplay(log.plan), "") << s.what;
    }
    // A save that does not come back to its screen, loaded with a key in the same read.
    std::ofstream(quick) << "{log 1 clock 1}\n{at 0}{Enter}\n{end 100000000 check 1}\n";
    PlainOnPty p;
    toTheCell(p);
    p.type("o\x0f");
    EXPECT_TRUE(p.tellsWithin("[zarn2: nelze nahrat: ", std::chrono::seconds(20), [] {}));
    p.type("-qa");  // the menu the key opened is still there; then quit
    EXPECT_EQ(p.exitStatus(), 0) << p.everything();
    std::filesystem::remove_all(data);
    unsetenv("XDG_DATA_HOME");
}

// F1 tells the menu as numbered lines; Esc closes it and the screen is told again with its cue.
// On the death screen a line says how to take the death back.
TEST(PlainOnPty, TheMenuIsToldAsNumberedLinesAndTheDeathScreensWayBack) {
    PlainOnPty p;
    for (int i = 0; i < 5 && !p.untilCue().ends_with("(heslo, Enter)\n"); ++i) p.type("\r");
    p.type("\x1bOP");
    ASSERT_TRUE(p.tellsWithin("  0. Konec (Ctrl+Q)\n", std::chrono::seconds(20), [] {}))
        << p.everything();
    EXPECT_NE(p.everything().find("[ZARN 2: nabidka]\n> 1. Pokracovat (F1)\n"), std::string::npos)
        << p.everything();
    p.type("\x1bOP");  // F1 again: back to the game, told whole
    EXPECT_TRUE(p.untilCue().ends_with("(heslo, Enter)\n")) << p.everything();
    for (const char* key : {"\r", "\r", "\r", "\r", "\r", "\r", "\r", "z"}) {
        p.type(key);
        p.untilCue();
    }
    const std::string hint = "[zarn2: Ctrl+U vezme osudnou volbu zpet, F1 otevre nabidku]\n";
    EXPECT_TRUE(p.tellsWithin(hint, std::chrono::seconds(20), [] {})) << p.everything();
    EXPECT_NE(p.everything().find("Uder byl smrtelny.\n(klavesa)\n" + hint), std::string::npos)
        << p.everything();
}

// The menu's Share, its last line (a digit only for the first ten), tells the link of the game so
// far as a line, whole: its log a save that comes back to the prompt.
TEST(PlainOnPty, ShareTellsTheLinkOfTheGameSoFarAsALine) {
    PlainOnPty p;
    for (int i = 0; i < 5 && !p.untilCue().ends_with("(heslo, Enter)\n"); ++i) p.type("\r");
    p.type("\x1bOP");
    ASSERT_TRUE(p.tellsWithin("     Sdilet\n", std::chrono::seconds(20), [] {})) << p.everything();
    p.type("\x1b[A\r");  // up from the first line: the last
    const std::string said = "[zarn2: odkaz na hru: " + frontends::keylog::defaultSite() + "#log=";
    ASSERT_TRUE(p.tellsWithin(said, std::chrono::seconds(20), [] {})) << p.everything();
    p.untilCue();  // the prompt told again once the menu closed, after the line
    const std::string all = p.everything();
    const std::size_t from = all.find(said) + said.size() - 5;
    const std::string link = all.substr(from, all.find("]\n", from) - from);
    const frontends::keylog::LinkedLog linked = frontends::keylog::logOfLink(link);
    ASSERT_EQ(linked.error, "") << link;
    const frontends::keylog::LoadedLog save =
        frontends::keylog::parseLog(linked.log, "the link", true);
    ASSERT_EQ(save.error, "");
    EXPECT_TRUE(save.plan.check.has_value());
    EXPECT_EQ(frontends::keylog::proveLoads(save), "");
}

// Tab fast-forwards, never reaching the game: a terminal sends no key-up, so a single Tab holds
// for a while, told as it starts and as it ends; the logo still waits for its key.
TEST(PlainOnPty, ATabFastForwardsAWhileAndIsNoKeyOfTheGames) {
    PlainOnPty p;
    p.untilCue();  // the logo
    p.type("\t");
    ASSERT_TRUE(p.tellsWithin("[zarn2: rychle vpred 8x]\n", std::chrono::seconds(20), [] {}))
        << p.everything();
    ASSERT_TRUE(p.tellsWithin("[zarn2: zase normalni rychlost]\n", std::chrono::seconds(20), [] {}))
        << p.everything();
    p.type("\r");  // the logo's key: the title, and then the prompt
    p.untilCue();
    p.type("\r");
    EXPECT_TRUE(p.untilCue().ends_with("(heslo, Enter)\n")) << p.everything();
}
