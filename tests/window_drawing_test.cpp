// Whether the window is drawn by the CPU or on the GPU, decided before either is loaded.
#ifdef ZARN2_HAVE_WINDOW

#include <gtest/gtest.h>

#include "frontends/window/drawing.h"

using frontends::Drawing;
using frontends::DrawingClues;

TEST(WindowDrawing, TheGpuOnlyWhereItCanDrawDirectlyUnlessARendererIsAskedFor) {
    struct Case {
        DrawingClues clues;
        Drawing drawing;
        const char* why;
    };
    // The clues are the renderer asked for, then render node, local display and DRI. Rows two to
    // four take away one of these at a time, so each is shown to be needed. In the last two rows
    // the request wins: software despite all three, opengl without any.
    const Case cases[] = {
        {{"", true, true, true}, Drawing::OnTheGpu, "a GPU driver and a local server with DRI"},
        {{"", false, true, true}, Drawing::OnTheCpu, "no render node: Mesa would draw on the CPU"},
        {{"", true, false, true}, Drawing::OnTheCpu, "a remote display (ssh -X)"},
        {{"", true, true, false}, Drawing::OnTheCpu, "an X server without DRI, as Xvfb"},
        {{"software", true, true, true}, Drawing::OnTheCpu, "SDL_RENDER_DRIVER=software"},
        {{"opengl", false, false, false}, Drawing::OnTheGpu, "SDL_RENDER_DRIVER=opengl"},
    };
    for (const Case& c : cases) EXPECT_EQ(frontends::chooseDrawing(c.clues), c.drawing) << c.why;
}

#endif
