/*
 * Drains due keys from a script through the port; the caller's `next` index carries the place from
 * call to call.
 */
#include "frontends/keylog/timed_keys.h"

#include "pc/port.h"

namespace frontends {

void typeKey(pc::Port& port, const ScriptKey& k) {
    if (k.ctrlBreak)
        port.pressBreak();
    else
        port.typeKeys(k.bytes);
}

bool typeDueKeys(pc::HostPort& port, const std::vector<ScriptKey>& keys, std::size_t& next,
                 pc::Nanos deadline, bool firstMomentOnly) {
    bool typed = false;
    // A key with a negative `at` stops the loop, and later timed keys wait behind it.
    while (next < keys.size() && keys[next].at >= 0 && keys[next].at <= deadline) {
        const pc::Nanos at = keys[next].at;
        port.runTo(at);
        while (next < keys.size() && keys[next].at == at) typeKey(port, keys[next++]);
        typed = true;
        if (firstMomentOnly) break;
    }
    return typed;
}

}  // namespace frontends
