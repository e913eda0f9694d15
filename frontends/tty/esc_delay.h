// How long a lone Esc waits for the rest of a sequence. On this machine a sequence's bytes come
// together; over a network a key's bytes can come in two packets, and the second one late.
#pragma once

#include <optional>

#include "pc/clock.h"

namespace frontends::tty {

// Long enough for the packets of one key over a link with 100-200 ms of jitter.
inline constexpr pc::Nanos kRemoteEscTimeout = 300 * pc::kMilli;
// A terminal whose answers take this long or longer is at the far end of a network.
inline constexpr pc::Nanos kRemoteRoundTrip = 15 * pc::kMilli;

// The value of ESCDELAY (milliseconds, 0 to 10000, as curses programs read it); nullopt when
// unset or not such a number.
std::optional<pc::Nanos> escDelay(const char* value);

// Whether the environment says this is a remote shell session (SSH_CONNECTION, SSH_CLIENT or
// SSH_TTY set).
bool remoteSession();

}  // namespace frontends::tty
