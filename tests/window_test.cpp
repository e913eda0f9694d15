// The window for real: a private X server, keys typed by an X client, the screenshot chord.
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/common/layout.h"
#include "frontends/common/live_game.h"
#include "frontends/common/menu.h"
#include "frontends/common/overlay.h"
#include "frontends/keylog/save_files.h"
#include "frontends/window/scaler.h"
#include "realtime_player.h"
#include "render/png.h"
#include "scene_keys.h"
#include "tests/scratch_folder.h"
#include "xvfb.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using frontends::Box;
using testing_support::ScratchFolder;
using testing_support::Xvfb;

namespace {

bool haveXTools() {
    return testing_support::onPath("Xvfb") && testing_support::onPath("xdotool") &&
           testing_support::onPath("xwininfo");
}
constexpr const char* kNeedsXTools =
    "needs Xvfb, xdotool and xwininfo (tools/deps.sh test installs them)";

// Whether `done` comes true within `limit`, asked every 20 ms.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The headless player's pictures of the two moments the tests meet in the window: Backspace past
// the logo and the title (any key ends them; on the empty password line it does nothing), then a
// line. Read 3 waits on the empty prompt, read 9 after the six characters.
struct HeadlessShots {
    render::Picture prompt, typed;
};
HeadlessShots headlessShots(const fs::path& dir) {
    const pid_t headless =
        testing_support::spawn({ZARN2_BINARY, "--headless", "--seed", "7", "--keys",
                                "{Backspace}{Backspace}Ahoj 7{Enter}", "--shots", "shots"},
                               {}, dir.string());
    EXPECT_EQ(testing_support::waitFor(headless, 20s), 3);  // out of keys in the first scene
    HeadlessShots s;
    EXPECT_EQ(render::readPng((dir / "shots/0003.png").string(), s.prompt), "");
    EXPECT_EQ(render::readPng((dir / "shots/0009.png").string(), s.typed), "");
    return s;
}

// Whether the process has shared memory attached, as SDL's window surface keeps its pixels with
// the X server (MIT-SHM): the window's own X11 requests carry theirs and attach none.
bool attachesSharedMemory(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/SYSV") != std::string::npos) return true;
    return false;
}

// What a window of that size shows of the picture: the 4:3 box, scaled as the window scales on
// the CPU, in black bars.
std::vector<std::uint32_t> windowShowing(const render::Picture& p, int w, int h) {
    const frontends::Layout l = frontends::layOut(p.width, p.height, w, h);
    frontends::Scaler s;
    s.setLayout(p.width, p.height, l);
    s.update(p);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < l.target.h; ++y)
        std::copy(s.row(y), s.row(y) + l.target.w,
                  out.begin() + static_cast<std::ptrdiff_t>(l.target.y + y) * w + l.target.x);
    return out;
}

// zarn2 in the window on the server (chosen with `frontEnd`, or by itself without it), and what
// an X client sees of it.
class WindowGame {
  public:
    WindowGame(const Xvfb& x, const fs::path& dir, const std::string& frontEnd = "--window",
               const std::vector<std::string>& more = {}, std::vector<std::string> env = {})
        : x_(x), dir_(dir) {
        std::vector<std::string> command = {ZARN2_BINARY, "--seed", "7"};
        if (!frontEnd.empty()) command.insert(command.begin() + 1, frontEnd);
        command.insert(command.end(), more.begin(), more.end());
        // The libraries behind the window (D-Bus, the X client, the GL driver SDL loads and
        // drops) keep allocations to the end; zarn2's own leaks are the business of every other
        // test.
        env.insert(env.end(), {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0",
                               "XDG_DATA_HOME=" + (dir / "data").string()});
        guard_.pid =
            testing_support::spawn(command, env, dir.string(), (dir / "stderr.txt").string());
        const std::string ids = x.client("xdotool search --sync --name '^ZARN 2$'");
        id_ = ids.substr(0, ids.find('\n'));
        if (!id_.empty()) x.client("xdotool windowfocus --sync " + id_);
    }

    bool appeared() const { return !id_.empty(); }
    std::string title() const {
        std::string name = x_.client("xdotool getwindowname " + id_);
        return name.substr(0, name.find('\n'));
    }
    const std::string& id() const { return id_; }
    void keys(const std::string& xdotoolArgs) const { x_.client("xdotool " + xdotoolArgs); }

    // The window's place on the screen, inside any frame a window manager gives it.
    Box geometry() const {
        std::istringstream info(x_.client("xwininfo -id " + id_));
        Box b;
        for (std::string line; std::getline(info, line);) {
            auto number = [&](const char* label, int& to) {
                if (line.find(label) != std::string::npos)
                    to = std::stoi(line.substr(line.find(':') + 1));
            };
            number("Absolute upper-left X", b.x);
            number("Absolute upper-left Y", b.y);
            number("Width", b.w);
            number("Height", b.h);
        }
        return b;
    }

    // Whether the window's pixels on the screen are what it shows of `p`, but for where the
    // server draws the mouse pointer over them.
    bool shows(const render::Picture& p) const { return whichShown({p}).has_value(); }
    // Which of `pictures` they are, all against one look at the screen; none of them: nullopt.
    std::optional<std::size_t> whichShown(const std::vector<render::Picture>& pictures) const {
        const Box b = geometry();
        const std::vector<std::uint32_t> shown = x_.pixels(b.x, b.y, b.w, b.h);
        int px = 0, py = 0;
        std::sscanf(x_.client("xdotool getmouselocation").c_str(), "x:%d y:%d", &px, &py);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            std::vector<std::uint32_t> expected = windowShowing(pictures[i], b.w, b.h);
            if (shown.size() != expected.size()) continue;
            constexpr int kAround = 8, kPointer = 32;  // its hot spot is inside its image
            for (int y = std::max(0, py - b.y - kAround); y < std::min(b.h, py - b.y + kPointer);
                 ++y)
                for (int x = std::max(0, px - b.x - kAround);
                     x < std::min(b.w, px - b.x + kPointer); ++x)
                    expected[static_cast<std::size_t>(y) * b.w + x] =
                        shown[static_cast<std::size_t>(y) * b.w + x];
            if (shown == expected) return i;
        }
        return std::nullopt;
    }
    // Whether they come to be: a notice of a moment before (a screenshot's) goes after a few
    // seconds.
    bool comesToShow(const render::Picture& p) const {
        return eventually([&] { return shows(p); }, 10s);
    }

    // The file the last screenshot went to.
    std::string lastShot() const {
        char name[32];
        std::snprintf(name, sizeof name, "zarn2-%04d.png", shots_);
        return name;
    }

    // The window's screenshot key; the PNG it saves (empty when none came).
    render::Picture screenshot() {
        keys("key ctrl+F5");
        char name[32];
        std::snprintf(name, sizeof name, "zarn2-%04d.png", ++shots_);
        render::Picture p;
        // The file appears whole (it is linked in once written).
        if (eventually([&] { return fs::exists(dir_ / name); }, 10s))
            render::readPng((dir_ / name).string(), p);
        return p;
    }

    // The cut-scenes take their time in real time: a key at a time until the prompt is there.
    bool reachPrompt(const render::Picture& prompt) {
        for (int tries = 0; tries < 40; ++tries) {
            keys("key BackSpace");
            std::this_thread::sleep_for(300ms);
            if (screenshot() == prompt) return true;
        }
        return false;
    }

    int end(std::chrono::milliseconds limit) {
        const int status = testing_support::waitFor(guard_.pid, limit);
        if (status >= 0) guard_.pid = -1;
        return status;
    }
    pid_t pid() const { return guard_.pid; }
    std::string errors() const {
        std::ifstream in(dir_ / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    const Xvfb& x_;
    fs::path dir_;
    testing_support::ChildGuard guard_{-1};
    std::string id_;
    int shots_ = 0;
};

// The game in the window on a private server, at the password prompt.
class WindowAtThePrompt : public testing::Test {
  protected:
    void SetUp() override { start(false); }
    void start(bool windowManager) {
        if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
        ASSERT_TRUE(x.running()) << "Xvfb did not start";
        if (windowManager && !x.startWindowManager())
            GTEST_SKIP() << "needs openbox and xprop for what a window manager does";
        headless = headlessShots(dir.path());
        game.emplace(x, dir.path());
        ASSERT_TRUE(game->appeared()) << "no window appeared";
        ASSERT_TRUE(game->reachPrompt(headless.prompt)) << "the window never showed the prompt";
    }

    Xvfb x{"1280x1024x24", true};
    ScratchFolder dir;
    HeadlessShots headless;
    std::optional<WindowGame> game;
};

// Fullscreen and minimising are the window manager's to do.
class WindowUnderAWindowManager : public WindowAtThePrompt {
  protected:
    void SetUp() override { start(true); }
};

}  // namespace

TEST_F(WindowAtThePrompt, ItsScreenshotIsTheHeadlessShotOfTheSameKeyRead) {
    // Left alone for a while, the window waits on the X server itself (a second without events):
    // the keys arrive all the same.
    std::this_thread::sleep_for(2s);
    // Shifted letters, a blank and a digit of the number row, each of which must arrive once.
    game->keys("type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(game->screenshot() == headless.typed) << "the window's picture differs";

    // Quitting from outside (SDL makes SIGTERM the quit event that closing the window sends)
    // ends the game at once with exit status 0.
    kill(game->pid(), SIGTERM);
    EXPECT_EQ(game->end(10s), 0);
}

namespace {

// The class the menu entry names for the game's window, as xprop quotes it.
std::string menuEntrysClass() {
    std::ifstream entry(std::string(ZARN2_BUILD_DIR) + "/" ZARN2_APP_ID ".desktop");
    for (std::string line; std::getline(entry, line);)
        if (line.rfind("StartupWMClass=", 0) == 0)
            return '"' + line.substr(line.find('=') + 1) + '"';
    return {};
}

}  // namespace

// The desktop groups the window under the menu entry by the class the entry names, and shows the
// game's icon for it.
TEST_F(WindowAtThePrompt, ItsClassIsTheMenuEntrysAndItHasTheIcon) {
    const std::string wmClass = menuEntrysClass();
    ASSERT_FALSE(wmClass.empty()) << "the menu entry names no window class";
    EXPECT_NE(x.client("xprop -id " + game->id() + " WM_CLASS").find(wmClass), std::string::npos);
    EXPECT_NE(x.client("xprop -id " + game->id() + " _NET_WM_ICON").find("Icon (64 x 64)"),
              std::string::npos);
}

// The picture with a notice in the band over its last row, as the window draws it.
render::Picture withNotice(render::Picture p, const std::string& line) {
    frontends::drawOverlay(frontends::overlayOf(nullptr, line, frontends::kOverlayRows - 1), p);
    return p;
}

// Ctrl+S saves at the prompt and Ctrl+O goes back there after a line was typed; each is told in
// the notice band over the picture's blank last row, and the title keeps the game's name.
TEST_F(WindowAtThePrompt, SavingAndLoadingAreToldInTheNoticeBand) {
    game->keys("key ctrl+s");
    EXPECT_TRUE(game->comesToShow(withNotice(
        headless.prompt, "ulozeno: " + (dir.path() / "data/zarn2/save-0001.zlog").string())));
    EXPECT_EQ(game->title(), "ZARN 2");
    game->keys("type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(game->screenshot() == headless.typed) << "the chord reached the game";
    game->keys("key ctrl+o");
    EXPECT_TRUE(game->comesToShow(withNotice(headless.prompt, "nahrana rychla pozice")))
        << "the load shows another screen";
    EXPECT_EQ(game->title(), "ZARN 2");
}

// Tab held fast-forwards, said in the band while it is down; it is never typed into the game
// (the prompt's line stays as it was).
TEST_F(WindowAtThePrompt, TabHeldFastForwardsAndSaysSoInTheBand) {
    game->keys("keydown Tab");
    EXPECT_TRUE(game->comesToShow(withNotice(headless.prompt, "rychle vpred 8x")));
    game->keys("keyup Tab");
    EXPECT_TRUE(game->comesToShow(headless.prompt)) << "the band stays after Tab was let go";
    game->keys("type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(game->screenshot() == headless.typed) << "the Tab reached the game";
}

// F1 draws the menu over the picture, never into the machine (its screenshot is the game's);
// the keys typed into the menu never reach the game, and Esc gives it back as it was.
TEST_F(WindowAtThePrompt, TheMenuIsDrawnOverThePicture) {
    game->keys("key F1");
    EXPECT_TRUE(eventually([&] { return !game->shows(headless.prompt); })) << "no menu";
    game->keys("key Down Down x y");
    EXPECT_TRUE(game->screenshot() == headless.prompt) << "the menu is in the machine";
    game->keys("key Escape");
    EXPECT_TRUE(game->comesToShow(
        withNotice(headless.prompt, "snimek obrazovky ulozen jako " + game->lastShot())));
    game->keys("type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(game->screenshot() == headless.typed) << "a menu key reached the game";
}

// The Load page shows the chosen slot's thumbnail under the list, in the box, as the thumbnail
// file kept beside the save has it.
TEST_F(WindowAtThePrompt, TheLoadPageShowsTheChosenSlotsThumbnail) {
    game->keys("key ctrl+s");
    const fs::path saves = dir.path() / "data/zarn2";
    ASSERT_TRUE(eventually([&] { return fs::exists(saves / "save-0001.png"); }));
    game->keys("key F1 3");
    std::vector<frontends::menu::Slot> slots;
    for (const auto& s : frontends::keylog::SaveFolder(saves.string(), render::encodePng).slots())
        slots.push_back(s.shown);
    ASSERT_EQ(slots.size(), 1u);
    const frontends::menu::View v =
        frontends::menu::Menu({}, slots, frontends::menu::Menu::Page::Load).view();
    auto thumbnail = std::make_shared<render::Picture>();
    ASSERT_EQ(render::readPng(slots[0].picture, *thumbnail), "");
    // The menu holds the moment it opened, the prompt's cursor (the third row's first cell) on
    // or off.
    render::Picture on = headless.prompt, off = headless.prompt;
    for (int y = 2 * render::kCellHeight; y < 3 * render::kCellHeight; ++y)
        for (int column = 0; column < render::kCellWidth; ++column)
            off.pixels[static_cast<std::size_t>(y) * off.width + column] = {0, 0, 0};
    for (render::Picture* p : {&on, &off})
        frontends::drawOverlay(
            frontends::overlayOf(&v, "", frontends::kOverlayRows - 1, true, thumbnail), *p);
    EXPECT_TRUE(eventually([&] { return game->shows(on) || game->shows(off); }, 10s));
}

// The game left on the fatal answer of the cell's chair, kept as the autosave in `data`: played on
// the real-time path in this process, until its input ends.
void leaveTheGameAtTheFatalAnswer(const fs::path& data) {
    const char* kept = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> was = kept ? std::optional<std::string>(kept) : std::nullopt;
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    realtime_player::Keyboard keys;
    realtime_player::Screen screen;
    keys.type(scene_keys::startAtLevel(1) + "z-");
    keys.type("", 0);
    frontends::LiveGame game(keys, screen, frontends::personStart({}, {}),
                             [&keys] { return keys.now; });
    std::unique_ptr<pc::Machine> machine;
    game.session().run(machine, pc::PowerOn{4'523'100, std::nullopt});
    if (was)
        ::setenv("XDG_DATA_HOME", was->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(screen.lastWait && screen.lastWait->mrtvy) << "the game was not left dead";
}

// On the death screen the way back is told in the band over the picture (its last row, blank on
// the fatal answer), the game's own screen untouched under it.
TEST(Window, TheDeathScreenTellsTheWayBackInTheBand) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x{"1280x1024x24", true};
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    leaveTheGameAtTheFatalAnswer(dir.path() / "data");
    WindowGame game(x, dir.path(), "--window", {"--continue"});
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    const render::Picture fatal = game.screenshot();
    ASSERT_FALSE(fatal.pixels.empty()) << "no screenshot";
    EXPECT_TRUE(
        game.comesToShow(withNotice(fatal, "Ctrl+U vezme osudnou volbu zpet, F1 otevre nabidku")));
}

namespace {

// A save of hours on the logo as the autosave in `dir`'s data folder: resumed by --continue, it
// takes seconds to replay, telling how far it has come.
void keepHoursOnTheLogo(const fs::path& dir) {
    fs::create_directories(dir / "data/zarn2");
    std::ofstream(dir / "data/zarn2" / frontends::keylog::kAutosave)
        << "{log 1 seed 7}\n{end 14400000000000}\n";
}

}  // namespace

// Resumed, such a save is replayed on with the window open: before the game's first picture the
// window shows how far it has come in the band, over black, and follows it.
TEST(Window, ALongResumeSaysHowFarItHasComeBeforeTheFirstPicture) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x{"1280x1024x24", true};
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    keepHoursOnTheLogo(dir.path());
    const render::Picture black{
        render::kTextWidth, render::kTextHeight,
        std::vector<render::Rgb>(std::size_t{render::kTextWidth} * render::kTextHeight)};
    std::vector<render::Picture> told;  // by how far it has come
    for (int done = 0; done <= 100; ++done)
        told.push_back(withNotice(black, "nahravam: " + std::to_string(done) + " %"));
    WindowGame game(x, dir.path(), "--window", {"--continue"});
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    std::optional<std::size_t> first;
    ASSERT_TRUE(eventually([&] { return (first = game.whichShown(told)).has_value(); }, 20s));
    EXPECT_TRUE(eventually([&] { return game.whichShown(told) > first; }, 20s))
        << "the line stays at " << *first << " %";
}

// On the GPU, whose smooth scaling is not the CPU's, the band is seen to change over black.
TEST(Window, ALongResumeOnTheGpuSaysHowFarItHasComeToo) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x{"1280x1024x24", true};
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    keepHoursOnTheLogo(dir.path());
    WindowGame game(x, dir.path(), "--window", {"--continue"}, {"SDL_RENDER_DRIVER=opengl"});
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    game.keys("mousemove 0 0");  // the pointer off the window
    // The box's last text row while something is told in it and all above it (but for the rows
    // its smoothing blends) is black; nullopt while not.
    const auto bandOverBlack = [&]() -> std::optional<std::vector<std::uint32_t>> {
        const auto lit = [](const std::vector<std::uint32_t>& pixels) {
            return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p; });
        };
        const Box b = game.geometry();
        const Box box = frontends::layOut(render::kTextWidth, render::kTextHeight, b.w, b.h).target;
        const int band = box.y + box.h * (frontends::kOverlayRows - 1) / frontends::kOverlayRows;
        if (lit(x.pixels(b.x, b.y, b.w, band - 2))) return std::nullopt;
        std::vector<std::uint32_t> told =
            x.pixels(b.x + box.x, b.y + band + 2, box.w, box.y + box.h - band - 4);
        return lit(told) ? std::optional(std::move(told)) : std::nullopt;
    };
    std::optional<std::vector<std::uint32_t>> first;
    ASSERT_TRUE(eventually([&] { return (first = bandOverBlack()).has_value(); }, 20s))
        << "no band over black";
    EXPECT_TRUE(eventually(
        [&] {
            const std::optional<std::vector<std::uint32_t>> now = bandOverBlack();
            return now && *now != *first;
        },
        20s))
        << "the band stays as it was first drawn";
}

TEST(Window, ALostDisplayEndsTheGameAtOnceWithOneLine) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    WindowGame game(x, dir.path());
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    std::this_thread::sleep_for(300ms);  // into the opening's animation

    x.stop();
    EXPECT_EQ(game.end(10s), 4) << "the front-end's input ended";
    EXPECT_EQ(game.errors(), "zarn2: the display was lost\n");
}

// Without a switch the automatic choice starts SDL's video to see whether a display answers; the
// window it goes on to has the menu entry's class all the same.
TEST(Window, ChosenByItselfItHasTheMenuEntrysClass) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    WindowGame game(x, dir.path(), "");
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    EXPECT_NE(x.client("xprop -id " + game.id() + " WM_CLASS").find(menuEntrysClass()),
              std::string::npos);
}

TEST(Window, TheFirstWindowIsSizedForTheScreen) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    struct Case {
        const char* screen;
        Box window;
    };
    for (const Case c : {Case{"1280x1024x24", {280, 242, 720, 540}},
                         Case{"3840x2160x24", {840, 270, 2160, 1620}}}) {
        Xvfb x(c.screen);
        ASSERT_TRUE(x.running()) << "Xvfb did not start";
        ScratchFolder dir;
        WindowGame game(x, dir.path());
        ASSERT_TRUE(game.appeared()) << "no window appeared";
        EXPECT_EQ(game.geometry(), c.window) << c.screen;
    }
}

namespace {

// The window shows `p` at its first size, then wider than 4:3, taller than 4:3, and smaller than
// the picture itself.
void showsItAtEverySize(const WindowGame& game, const render::Picture& p) {
    EXPECT_TRUE(game.comesToShow(p)) << "at the first size";
    for (const auto& [w, h] : {std::pair{1000, 500}, {600, 700}, {500, 400}}) {
        game.keys("windowsize --sync " + game.id() + " " + std::to_string(w) + " " +
                  std::to_string(h));
        EXPECT_TRUE(game.comesToShow(p)) << w << "x" << h;
    }
}

}  // namespace

TEST_F(WindowAtThePrompt, ThePictureFollowsAResizeLetterboxedAtFourThree) {
    showsItAtEverySize(*game, headless.prompt);
    EXPECT_FALSE(attachesSharedMemory(game->pid())) << "drawn through SDL's surface";
}

// SDL_RENDER_DRIVER=software draws through SDL's own window surface, as the window does where it
// cannot put its pixels into the window itself (Wayland, a visual of other pixels): the same
// pixels.
TEST(Window, DrawnThroughSdlsSurfaceItShowsTheSamePixels) {
    if (!haveXTools()) GTEST_SKIP() << kNeedsXTools;
    Xvfb x{"1280x1024x24", true};
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    ScratchFolder dir;
    const HeadlessShots headless = headlessShots(dir.path());
    WindowGame game(x, dir.path(), "--window", {}, {"SDL_RENDER_DRIVER=software"});
    ASSERT_TRUE(game.appeared()) << "no window appeared";
    ASSERT_TRUE(game.reachPrompt(headless.prompt)) << "the window never showed the prompt";
    showsItAtEverySize(game, headless.prompt);
    EXPECT_TRUE(attachesSharedMemory(game.pid())) << "not drawn through SDL's surface";
}

TEST_F(WindowUnderAWindowManager, FullscreenAndMinimisingComeBackToTheGame) {
    const Box windowed = game->geometry();

    for (const char* chord : {"alt+Return", "F11"}) {
        game->keys(std::string("key ") + chord);
        EXPECT_TRUE(eventually([&] {
            return game->geometry() == Box{0, 0, 1280, 1024};
        })) << chord
            << " did not fill the screen";
        EXPECT_TRUE(game->comesToShow(headless.prompt)) << "fullscreen by " << chord;
        game->keys(std::string("key ") + chord);
        EXPECT_TRUE(eventually([&] { return game->geometry() == windowed; }))
            << chord << " did not bring the window back";
        EXPECT_TRUE(game->comesToShow(headless.prompt)) << "back from fullscreen by " << chord;
    }
    // Minimised it draws nothing; restored, it shows the game again.
    game->keys("windowminimize --sync " + game->id());
    game->keys("windowactivate --sync " + game->id());
    EXPECT_TRUE(game->comesToShow(headless.prompt)) << "restored after minimising";

    // Had a chord reached the game, the line would not be the headless one.
    game->keys("type --delay 40 'Ahoj 7'");
    EXPECT_TRUE(game->screenshot() == headless.typed) << "the game saw a key of a chord";
}

#endif
