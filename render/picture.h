// The renderer: the machine's memory and palette as the picture a person sees.
#pragma once

#include <vector>

#include "pc/clock.h"
#include "render/colours.h"

namespace pc {
struct Machine;
}

namespace render {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, width * height
};

// Mode 13h: the 320x200 picture of the A000 window through the DAC.
Picture renderGraphicsMode(const pc::Machine& m);

}  // namespace render
