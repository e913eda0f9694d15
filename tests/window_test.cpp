// The window for real: a private X server, keys typed by an X client, the screenshot chord.
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "render/png.h"
#include "xvfb.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::Xvfb;

namespace {

// Runs xdotool on the display; its standard output.
std::string xdotool(const Xvfb& x, const std::string& args) {
    const std::string command = "DISPLAY=" + x.display() + " timeout 20 xdotool " + args;
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

bool waitForFile(const fs::path& path, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(200ms);  // let the writer finish the file
    return true;
}

struct TempDir {
    TempDir() : path(fs::path(testing::TempDir()) / ("zarn2-window-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

}  // namespace

TEST(Window, ItsScreenshotIsTheHeadlessShotOfTheSameKeyRead) {
    if (!testing_support::onPath("Xvfb") || !testing_support::onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (tools/deps.sh test installs them)";
    Xvfb x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    TempDir dir;

    // The same keys in the headless player: Backspace past the logo and the title (any key ends
    // them; on the empty password line it does nothing), then a line. Read 3 waits on the empty
    // prompt, read 9 after the six characters.
    const pid_t headless =
        testing_support::spawn({ZARN2_BINARY, "--headless", "--seed", "7", "--keys",
                                "{Backspace}{Backspace}Ahoj 7{Enter}", "--shots", "shots"},
                               {}, dir.path.string());
    ASSERT_EQ(testing_support::waitFor(headless, 20s), 3);  // out of keys in the first scene
    render::Picture prompt, typed;
    ASSERT_EQ(render::readPng((dir.path / "shots/0003.png").string(), prompt), "");
    ASSERT_EQ(render::readPng((dir.path / "shots/0009.png").string(), typed), "");

    // The libraries behind the window (D-Bus, the X client, the GL driver SDL loads and drops)
    // keep allocations to the end; zarn2's own leaks are the business of every other test.
    const pid_t game = testing_support::spawn(
        {ZARN2_BINARY, "--window", "--seed", "7"},
        {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0"}, dir.path.string());
    testing_support::ChildGuard guard{game};
    const std::string id = xdotool(x, "search --sync --name '^ZARN 2$' | head -n 1");
    ASSERT_FALSE(id.empty()) << "no window appeared";
    xdotool(x, "windowfocus --sync " + id.substr(0, id.find('\n')));

    int shots = 0;
    auto screenshot = [&] {
        xdotool(x, "key ctrl+F5");
        char name[32];
        std::snprintf(name, sizeof name, "zarn2-%04d.png", ++shots);
        render::Picture p;
        if (waitForFile(dir.path / name, 10s)) render::readPng((dir.path / name).string(), p);
        return p;
    };
    // The cut-scenes take their time in real time: a key at a time until the prompt is there.
    bool atPrompt = false;
    for (int tries = 0; tries < 40 && !atPrompt; ++tries) {
        xdotool(x, "key BackSpace");
        std::this_thread::sleep_for(300ms);
        atPrompt = screenshot() == prompt;
    }
    ASSERT_TRUE(atPrompt) << "the window never showed the password prompt";
    // Shifted letters, a blank and a digit of the number row, each of which must arrive once.
    xdotool(x, "type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(screenshot() == typed) << "the window's picture differs from the headless one";

    // Quitting from outside (SDL makes SIGTERM the quit event that closing the window sends)
    // ends the game at once with exit status 0.
    kill(game, SIGTERM);
    EXPECT_EQ(testing_support::waitFor(game, 10s), 0);
    guard.pid = -1;
}

#endif
