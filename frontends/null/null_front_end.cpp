#include "frontends/null/null_front_end.h"

#include <cstdint>

namespace frontends {

void NullFrontEnd::pump(pc::Port& port, pc::Nanos timeout) {
    if (wanted_ && next_ < keys_.size()) {
        wanted_ = false;
        port.typeKey(static_cast<std::uint8_t>(keys_[next_++]));
        return;
    }
    now_ += timeout;  // what a person's front-end would sleep through passes at once
}

}  // namespace frontends
