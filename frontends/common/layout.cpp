/*
 * Works out window geometry in whole pixels and keeps no state.
 */
#include "frontends/common/layout.h"

#include <algorithm>

namespace frontends {

Layout layOut(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    Layout l;
    Box& b = l.target;
    // Compares the window's shape with 4:3 without dividing: 1920x1080 gives 5760 >= 4320, so the
    // height limits and the box is 1440x1080 at x = 240.
    if (windowWidth * 3 >= windowHeight * 4) {
        b.h = windowHeight;
        b.w = windowHeight * 4 / 3;
    } else {
        b.w = windowWidth;
        b.h = windowWidth * 3 / 4;
    }
    b.x = (windowWidth - b.w) / 2;
    b.y = (windowHeight - b.h) / 2;
    // In a box 1440 wide a picture of 640 scales by 2 to 1280; a box smaller than the picture
    // still gives a scale of 1.
    l.scaledWidth = pictureWidth * std::max(1, b.w / pictureWidth);
    l.scaledHeight = pictureHeight * std::max(1, b.h / pictureHeight);
    return l;
}

Box firstWindowSize(int usableWidth, int usableHeight) {
    constexpr int kBaseWidth = 720, kBaseHeight = 540;
    constexpr double kMargin = 0.9;
    const int scale = std::max(1, std::min(static_cast<int>(usableWidth * kMargin / kBaseWidth),
                                           static_cast<int>(usableHeight * kMargin / kBaseHeight)));
    return {0, 0, kBaseWidth * scale, kBaseHeight * scale};
}

}  // namespace frontends
