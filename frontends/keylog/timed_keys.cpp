#include "frontends/keylog/timed_keys.h"

#include "pc/port.h"

namespace frontends {

void typeKey(pc::Machine& m, const ScriptKey& k) {
    if (k.ctrlBreak)
        pc::pressBreak(m);
    else
        pc::typeKeys(m, k.bytes);
}

bool typeDueKeys(pc::Machine& m, const std::vector<ScriptKey>& keys, std::size_t& next,
                 pc::Nanos deadline, bool firstMomentOnly) {
    bool typed = false;
    while (next < keys.size() && keys[next].at >= 0 && keys[next].at <= deadline) {
        const pc::Nanos at = keys[next].at;
        pc::runTo(m, at);
        while (next < keys.size() && keys[next].at == at) typeKey(m, keys[next++]);
        typed = true;
        if (firstMomentOnly) break;
    }
    return typed;
}

}  // namespace frontends
