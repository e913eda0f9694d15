// The headless player's key language: "ab{Enter}{wait 500}{Down}{Break}{{".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontends {

struct ScriptKey {
    std::vector<std::uint8_t> bytes;  // what ReadKey returns: one character, or 0 and a scan code
    bool ctrlBreak = false;
    int waitMs = -1;  // >= 0: arrives that long after the previous key was read
};

struct KeyScript {
    std::vector<ScriptKey> keys;
    std::string error;  // empty when the text was good
};

KeyScript parseKeys(std::string_view text);
// The text that parseKeys turns back into `keys`: named keys by name, '{' as "{{", every other
// character as itself.
std::string formatKeys(const std::vector<ScriptKey>& keys);

}  // namespace frontends
