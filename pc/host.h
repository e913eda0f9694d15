// What the emulated PC needs from the front-end that drives it.
#pragma once

#include "pc/clock.h"

namespace pc {

struct Machine;

class Host {
  public:
    virtual ~Host() = default;

    // The one blocking point of the machine. Lets emulated time run on to `deadline` (kForever:
    // no deadline) and returns with m.now at the moment it stopped: at the deadline, or, when
    // `wakeOnKey`, as soon as a key or Ctrl-Break has been delivered into m.keys/m.breakPending.
    // Meanwhile it delivers input that arrives, presents the frames that fall due and sleeps when
    // there is nothing to do. A deadline already past only offers the front-end the moment.
    virtual void waitUntil(Machine& m, Nanos deadline, bool wakeOnKey) = 0;

    // The game is taking a key out of the queue (the screen is what the player sees as he types).
    virtual void onKeyRead(Machine&) {}
};

}  // namespace pc
