// The window's own X11 drawing: which windows take the scaler's pixels as they are, and that what
// it puts is what the server then has, on a private X server.
#ifdef ZARN2_HAVE_WINDOW

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xvfb.h"

// After gtest's headers: Xlib's None and Bool are macros, which would rename names of gtest's.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "frontends/window/x11_picture.h"
#include "frontends/window/x11_wait.h"

using frontends::Box;
using frontends::X11Picture;
using frontends::XVisualClues;
using testing_support::Xvfb;

TEST(WindowX11Picture, OnlyAWindowThatShowsThePixelsAsTheyAreTakesThem) {
    const XVisualClues ours{TrueColor, 24, 32, 0xFF0000, 0x00FF00, 0x0000FF, true};
    struct Case {
        XVisualClues clues;
        bool takes;
        const char* why;
    };
    auto with = [&](auto change) {
        XVisualClues c = ours;
        change(c);
        return c;
    };
    const Case cases[] = {
        {ours, true, "TrueColor, 24 bits in 32-bit pixels"},
        {with([](XVisualClues& c) { c.depth = 32; }), true, "32 bits with alpha"},
        {with([](XVisualClues& c) { c.visualClass = DirectColor; }), true, "SDL's DirectColor"},
        {with([](XVisualClues& c) { c.visualClass = PseudoColor; }), false, "a palette"},
        {with([](XVisualClues& c) { c.depth = c.bitsPerPixel = 16; }), false, "16 bits"},
        {with([](XVisualClues& c) { c.bitsPerPixel = 24; }), false, "packed 24-bit pixels"},
        {with([](XVisualClues& c) { std::swap(c.red, c.blue); }), false, "blue in the high byte"},
        {with([](XVisualClues& c) { c.ourByteOrder = false; }), false, "the other byte order"},
        {XVisualClues{}, false, "nothing known of the window"},
    };
    for (const Case& c : cases) EXPECT_EQ(frontends::takesOurPixels(c.clues), c.takes) << c.why;
}

namespace {

// An X window of its own on a private server, mapped, of the given depth (the default's when 0)
// in a TrueColor visual.
class XWindow {
  public:
    explicit XWindow(const Xvfb& x, int depth = 0) {
        display_ = XOpenDisplay(x.display().c_str());
        if (!display_) return;
        const int screen = DefaultScreen(display_);
        XVisualInfo info{};
        Visual* visual = DefaultVisual(display_, screen);
        if (depth == 0) depth = DefaultDepth(display_, screen);
        if (depth != DefaultDepth(display_, screen)) {
            if (!XMatchVisualInfo(display_, screen, depth, TrueColor, &info)) return;
            visual = info.visual;
        }
        const ::Window root = RootWindow(display_, screen);
        XSetWindowAttributes a{};
        a.colormap = XCreateColormap(display_, root, visual, AllocNone);
        a.event_mask = ExposureMask;
        window_ = XCreateWindow(display_, root, 0, 0, kWidth, kHeight, 0, depth, InputOutput,
                                visual, CWColormap | CWBorderPixel | CWEventMask, &a);
        XMapWindow(display_, window_);
        XEvent e;
        do XNextEvent(display_, &e);
        while (e.type != Expose);
    }
    ~XWindow() {
        if (display_) XCloseDisplay(display_);
    }
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    Display* display() const { return display_; }
    ::Window window() const { return window_; }
    // The window's pixels as the server has them.
    std::vector<std::uint32_t> pixels() const {
        XImage* image = XGetImage(display_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return out;
    }

    // From now on the window's owner hears when a property of the window changes.
    void hearPropertyChanges() const {
        XSelectInput(display_, window_, PropertyChangeMask);
        XSync(display_, False);
    }

    static constexpr int kWidth = 40, kHeight = 30;

  private:
    Display* display_ = nullptr;
    ::Window window_ = 0;
};

// Another client changes a property of `window`, and the server has done it.
void changeAPropertyOf(const Xvfb& x, ::Window window) {
    Display* other = XOpenDisplay(x.display().c_str());
    ASSERT_NE(other, nullptr);
    const Atom name = XInternAtom(other, "ZARN2_TEST", False);
    const unsigned char value = 1;
    XChangeProperty(other, window, name, XA_INTEGER, 8, PropModeReplace, &value, 1);
    XSync(other, False);
    XCloseDisplay(other);
}

}  // namespace

// A picture put whole with its bars, then a changed band of it: the server has exactly those
// pixels, opaque where the window has alpha.
TEST(WindowX11Picture, WhatItPutsIsWhatTheServerHas) {
    // Not reset as the first window's client leaves: the second must find the server there.
    Xvfb x("1280x1024x24", false, {"-noreset"});
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    for (const int depth : {24, 32}) {
        XWindow w(x, depth);
        ASSERT_NE(w.display(), nullptr);
        ASSERT_NE(w.window(), 0u) << "no visual of depth " << depth;
        const std::unique_ptr<X11Picture> picture = X11Picture::of(w.display(), w.window());
        ASSERT_NE(picture, nullptr) << "depth " << depth;

        // A picture of 20 x 10 pixels, each a colour of its own, in the middle of the window.
        constexpr int kW = 20, kH = 10;
        const Box box{10, 10, kW, kH};
        std::vector<std::uint32_t> image(kW * kH);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint32_t>(i * 0x010203 + 0x402010) & 0xFFFFFF;
        picture->blackAround(box, XWindow::kWidth, XWindow::kHeight);
        picture->put(image.data(), kW, {0, 0, kW, kH}, box.x, box.y);
        // Then a band of three rows and five columns changes.
        const Box band{4, 6, 5, 3};
        for (int y = band.y; y < band.y + band.h; ++y)
            for (int column = band.x; column < band.x + band.w; ++column)
                image[y * kW + column] = 0xFFFFFF - image[y * kW + column];
        picture->put(image.data(), kW, band, box.x + band.x, box.y + band.y);
        picture->flush();

        const std::uint32_t alpha = depth == 32 ? 0xFF000000 : 0;
        std::vector<std::uint32_t> expected(XWindow::kWidth * XWindow::kHeight, alpha);
        for (int y = 0; y < kH; ++y)
            for (int column = 0; column < kW; ++column)
                expected[(box.y + y) * XWindow::kWidth + box.x + column] =
                    image[y * kW + column] | alpha;
        EXPECT_EQ(w.pixels(), expected) << "depth " << depth;
    }
}

// Where the pixels would need converting, the window draws through SDL's surface instead.
TEST(WindowX11Picture, AWindowOfSixteenBitsIsLeftToSdl) {
    Xvfb x("640x480x16");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    XWindow w(x);
    ASSERT_NE(w.window(), 0u);
    EXPECT_EQ(X11Picture::of(w.display(), w.window()), nullptr);
}

// The window's wait on its connection ends when the server sends something, and not before.
TEST(WindowX11Wait, EndsWhenTheServerSendsSomething) {
    Xvfb x("1280x1024x24", false, {"-noreset"});
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    XWindow w(x);
    ASSERT_NE(w.window(), 0u);
    w.hearPropertyChanges();
    frontends::X11Wait wait(w.display());
    EXPECT_FALSE(wait.comesWithin(0)) << "nothing was sent";

    // Another client changes a property of the window: its owner hears of it.
    changeAPropertyOf(x, w.window());
    EXPECT_TRUE(wait.comesWithin(20000));
}

// Libraries that share the window's connection (a GPU driver's presenting, say) read it through
// XCB themselves: an event they read on the way to a reply waits in XCB's queue, off the socket
// and not yet in Xlib's, and the window's wait must end for it all the same.
TEST(WindowX11Wait, EndsForAnEventAnotherLibraryReadOffTheConnection) {
    // XCB's side of an Xlib connection, from the library that has it (its header is not needed
    // to build the window, so the test does without it).
    void* xlibXcb = dlopen("libX11-xcb.so.1", RTLD_NOW);
    if (!xlibXcb) GTEST_SKIP() << "needs libX11-xcb.so.1";
    using XcbOf = xcb_connection_t* (*)(Display*);
    const auto xcbOf = reinterpret_cast<XcbOf>(dlsym(xlibXcb, "XGetXCBConnection"));
    ASSERT_NE(xcbOf, nullptr);
    Xvfb x("1280x1024x24", false, {"-noreset"});
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    XWindow w(x);
    ASSERT_NE(w.window(), 0u);
    w.hearPropertyChanges();

    // Another client changes a property of the window, and the server has done it...
    changeAPropertyOf(x, w.window());
    // ...then a round trip through XCB alone reads the event that came before its reply.
    xcb_connection_t* c = xcbOf(w.display());
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    frontends::X11Wait wait(w.display());
    EXPECT_TRUE(wait.comesWithin(2000)) << "the event waited in XCB's queue";
    dlclose(xlibXcb);
}

// SDL's own window on X11 (in the visual SDL picks, DirectColor where the server has it) takes
// the pixels: the window draws it itself. SDL runs in a child of its own, which ends without
// the leak check: the libraries behind SDL keep allocations to the end.
TEST(WindowX11Picture, SdlsWindowOnX11TakesThePixels) {
    Xvfb x;
    ASSERT_TRUE(x.running()) << "Xvfb did not start";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(2);
        SDL_Window* window = SDL_CreateWindow("ZARN 2", 0, 0, 64, 48, 0);
        if (!window) _exit(3);
        const bool takes = X11Picture::of(window) != nullptr;
        SDL_DestroyWindow(window);
        SDL_Quit();
        _exit(takes ? 0 : 1);
    }
    EXPECT_EQ(testing_support::waitFor(child, std::chrono::seconds(20)), 0)
        << "1: SDL's window does not take them; 2, 3: SDL or its window did not start";
}

#endif
