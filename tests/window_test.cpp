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

    // The libraries behind the window (D-Bus, the X client, the GL driver SDL loads and drops)
    // keep allocations to the end; zarn2's own leaks are the business of every other test.
    const pid_t game = testing_support::spawn(
        {ZARN2_BINARY, "--window", "--seed", "7"},
        {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0"}, dir.path.string());
    testing_support::ChildGuard guard{game};
    const std::string id = xdotool(x, "search --sync --name '^ZARN 2$' | head -n 1");
    ASSERT_FALSE(id.empty()) << "no window appeared";
    const std::string window = id.substr(0, id.find('\n'));
    xdotool(x, "windowfocus --sync " + window);
    // Shifted letters, a blank and a digit of the number row, each of which must arrive once.
    xdotool(x, "type --delay 40 'Ahoj 7'");
    xdotool(x, "key --delay 40 ctrl+F5");
    ASSERT_TRUE(waitForFile(dir.path / "zarn2-0001.png", 10s)) << "no screenshot";

    // Quitting from outside (SDL makes SIGTERM the quit event that closing the window sends)
    // ends the game at once with exit status 0.
    kill(game, SIGTERM);
    EXPECT_EQ(testing_support::waitFor(game, 10s), 0);
    guard.pid = -1;

    // Read 7 is the one after the six typed characters: the screen the window showed.
    const pid_t headless = testing_support::spawn(
        {ZARN2_BINARY, "--headless", "--seed", "7", "--keys", "Ahoj 7{Enter}", "--shots", "shots"},
        {}, dir.path.string());
    testing_support::waitFor(headless, 20s);
    render::Picture fromWindow, fromHeadless;
    ASSERT_EQ(render::readPng((dir.path / "zarn2-0001.png").string(), fromWindow), "");
    ASSERT_EQ(render::readPng((dir.path / "shots/0007.png").string(), fromHeadless), "");
    EXPECT_EQ(fromWindow.width, 720);
    EXPECT_TRUE(fromWindow == fromHeadless) << "the window's picture differs from the headless one";
}

#endif
