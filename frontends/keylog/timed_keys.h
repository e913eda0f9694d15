// Typing a script's keys into the machine's keyboard queue. A timed key (a log's {at T}) enters
// the queue at T, whether the game looks for it or is busy, exactly as it did when the log was
// recorded; the keys of one moment arrive together.
#pragma once

#include <cstddef>
#include <vector>

#include "frontends/keylog/key_script.h"
#include "pc/port.h"

namespace frontends {

// Puts one key into the queue (Ctrl-Break into its flag).
void typeKey(pc::Port& port, const ScriptKey& k);

// Types the timed keys from keys[next] on that are due by `deadline`, moving time to the moment
// of each: all of them, or only the first moment's when the game wakes on a key. Returns whether
// any came.
bool typeDueKeys(pc::HostPort& port, const std::vector<ScriptKey>& keys, std::size_t& next,
                 pc::Nanos deadline, bool firstMomentOnly);

}  // namespace frontends
