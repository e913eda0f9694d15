// Where the picture goes in the window: a 4:3 box, letterboxed, reached by the largest integer
// scale of the native picture that fits and then one smoothed step.
#pragma once

namespace frontends {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

struct Layout {
    Box target;            // the 4:3 box in the window, centred
    int scaledWidth = 0;   // the native picture scaled sharply by whole numbers...
    int scaledHeight = 0;  // ...before the smoothed step to the box
    bool operator==(const Layout&) const = default;
};

Layout layOut(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

// The first window's size on a screen of that usable size: the largest whole multiple of the
// text screen at 4:3 (720x540) that leaves a margin, so a 4K screen does not get a postage stamp.
Box firstWindowSize(int usableWidth, int usableHeight);

}  // namespace frontends
