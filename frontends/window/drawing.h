// How the window is drawn: scaled by the CPU and put into the window, or by one of SDL's renderers
// on the GPU. Decided before anything is loaded for either: creating an OpenGL renderer only to
// learn that the CPU draws it (Mesa's llvmpipe) loads Mesa and LLVM, tens of megabytes and most
// of a start-up, for a picture that the CPU scales more cheaply itself.
#pragma once

#include <string>

namespace frontends {

enum class Drawing { OnTheCpu, OnTheGpu };

// What the choice rests on.
struct DrawingClues {
    std::string renderDriver;      // SDL_RENDER_DRIVER: a renderer asked for by hand ("" for none)
    bool renderNode = false;       // /dev/dri has a render node: there is a GPU driver to draw with
    bool localDisplay = false;     // the display server is on this machine (not over ssh -X)
    bool directRendering = false;  // the X server lets its clients render directly (DRI2/DRI3)
};

Drawing chooseDrawing(const DrawingClues& c);

// The clues of this machine and session; asks the X server only when the rest allows a GPU.
DrawingClues lookForDrawingClues();

}  // namespace frontends
