// A text screen's blink as a front-end can show it by itself while the machine waits for a key:
// the box of the cells that blink and its pixels in each phase, so that the machine need not be
// woken at every turn of the blink.
#pragma once

#include <array>

#include "render/picture.h"

namespace render {

struct BlinkFrames {
    // The box around the cursor's cell and the blinking characters' cells; empty where nothing
    // blinks (a graphic screen, a hidden cursor and no blinking character).
    int x = 0, y = 0, w = 0, h = 0;
    bool cursorBlinks = false;     // the cursor shows, and turns every 8 frames
    bool charactersBlink = false;  // some characters blink, turning every 16
    // The box, w by h, in each phase: 2 for the cursor shown, plus 1 for the blinking characters
    // shown (where one of them does not blink, two phases look alike).
    std::array<Picture, 4> phases;

    bool empty() const { return w == 0; }
    // Which of `phases` shows at `phase`: the cursor's turn counts only where it blinks, and the
    // characters' only where some blink, so that phases that look alike are one.
    int phaseIndex(BlinkPhase phase) const {
        return (cursorBlinks && phase.cursorShown ? 2 : 0) +
               (charactersBlink && phase.blinkingShown ? 1 : 0);
    }
};

// The blink of `m`'s screen, of which `shown` is the picture drawn from `shownFrom` (as
// renderInto drew it).
BlinkFrames blinkFrames(const pc::Machine& m, const Picture& shown, const PictureInputs& shownFrom);

}  // namespace render
