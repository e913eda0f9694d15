#include "frontends/tty/esc_delay.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace frontends::tty {

std::optional<pc::Nanos> escDelay(const char* value) {
    if (value == nullptr) return std::nullopt;
    const std::string_view s = value;
    int ms = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), ms);
    if (error != std::errc{} || end != s.data() + s.size() || ms < 0 || ms > 10000)
        return std::nullopt;
    return ms * pc::kMilli;
}

bool remoteSession() {
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
    return false;
}

}  // namespace frontends::tty
