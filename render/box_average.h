// A picture made smaller: each of its pixels the average of the box of the picture it covers.
#pragma once

#include "render/colours.h"
#include "render/picture.h"

namespace render {

// The average colour of the pixels of `p` in the box [x0, x1) x [y0, y1), which is not empty;
// each channel rounded to the nearest, so that a smaller picture is as bright as the one it shows.
Rgb boxAverage(const Picture& p, int x0, int x1, int y0, int y1);

}  // namespace render
