// What the emulated PC needs from the front-end that drives it.
#pragma once

#include "pc/clock.h"
#include "pc/port.h"

namespace pc {

class Host {
  public:
    virtual ~Host() = default;

    // The one blocking point of the machine. Lets emulated time run on to `deadline` (kForever:
    // no deadline) and returns with the machine's now at the moment it stopped: at the deadline,
    // or, when `wakeOnKey`, as soon as a key or Ctrl-Break has been delivered. Meanwhile it
    // delivers input that arrives, presents the frames that fall due and sleeps when there is
    // nothing to do. A deadline already past only offers the front-end the moment. The machine
    // is the host's only through `port` (port.h): the keys, the device, time, and reading.
    virtual void waitUntil(HostPort& port, Nanos deadline, bool wakeOnKey) = 0;

    // The game is taking a key out of the queue (the screen is what the player sees as he types).
    virtual void onKeyRead(Port&) {}
};

}  // namespace pc
