/*
 * Types keys into the machine, singly or by the moment they fall due.
 */
#include "frontends/headless/timed_keys.h"

#include <algorithm>

namespace frontends {

void typeKey(pc::Machine& m, const ScriptKey& k) {
    if (k.ctrlBreak)
        m.breakPending = true;
    else
        m.keys.insert(m.keys.end(), k.bytes.begin(), k.bytes.end());
}

bool typeDueKeys(pc::Machine& m, const std::vector<ScriptKey>& keys, std::size_t& next,
                 pc::Nanos deadline, bool firstMomentOnly) {
    bool typed = false;
    // An untimed key, with at below 0, ends the loop.
    while (next < keys.size() && keys[next].at >= 0 && keys[next].at <= deadline) {
        const pc::Nanos at = keys[next].at;
        // max keeps the clock from going back for an overdue key: now 900 and at 500 leaves 900.
        m.now = std::max(m.now, at);
        while (next < keys.size() && keys[next].at == at) typeKey(m, keys[next++]);
        typed = true;
        if (firstMomentOnly) break;
    }
    return typed;
}

}  // namespace frontends
