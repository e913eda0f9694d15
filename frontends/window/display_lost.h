// When the X server goes away under the window (it crashed, the session ended, an ssh tunnel
// dropped), Xlib's default reaction is its own message and exit(1), a status the game does not
// define. This makes it one clear line and the front-end's input-ended status instead.
#pragma once

#include "frontends/common/exit_status.h"

namespace frontends {

// The exit status when the display is lost: the front-end's input ended.
inline constexpr int kDisplayLost = kInputEnded;

// Call after SDL's video has started; does nothing unless SDL drives an X server.
void endCleanlyWhenTheDisplayIsLost();

}  // namespace frontends
