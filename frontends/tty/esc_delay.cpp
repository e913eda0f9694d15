/*
 * Reads an Esc timeout from text and tells a remote shell from its environment, keeping no state.
 */
#include "frontends/tty/esc_delay.h"

#include <cstdlib>

#include "frontends/common/whole_number.h"

namespace frontends::tty {

std::optional<pc::Nanos> escDelay(const char* value) {
    if (value == nullptr) return std::nullopt;
    const std::optional<int> ms = wholeNumber<int>(value);
    // 10000 itself passes; 10001 gives nullopt rather than being clamped.
    if (!ms || *ms > 10000) return std::nullopt;
    return *ms * pc::kMilli;
}

bool remoteSession() {
    // A variable that is set but empty counts as unset.
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
    return false;
}

}  // namespace frontends::tty
