// Text from outside (a file name, an error) made safe to show on a terminal: no byte of it can
// start an escape sequence.
#pragma once

#include <string>

namespace frontends {

inline std::string printable(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b >= 127) c = '?';
    }
    return text;
}

}  // namespace frontends
