// A small picture of a moment of the game, kept with a save so that the player's list of slots
// shows where each one was made. Made by the renderer from the machine, read only.
#pragma once

#include "render/picture.h"

namespace pc {
struct Machine;
}

namespace frontends {

// A quarter of the text screen's 720x400 each way: shown 4:3, as the game's picture is, and a
// whole number of the menu's cells wide.
inline constexpr int kThumbnailWidth = 180, kThumbnailHeight = 100;

// The screen as a screenshot shows it (the cursor and blinking characters on), each pixel of the
// thumbnail the average of the picture's pixels it covers.
render::Picture thumbnailOf(const pc::Machine& m);

}  // namespace frontends
