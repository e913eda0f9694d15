// Where a person's saves are kept: files in the data folder, or the browser's storage.
#pragma once

#include <cstddef>
#include <string>

#include "frontends/keylog/replay.h"

namespace frontends::keylog {

// More than any game played by a person can need: a bigger log is not one of ours.
inline constexpr std::size_t kMaxLogBytes = 16u << 20;

struct LoadedLog {
    ReplayPlan plan;
    std::string error;        // "WHERE: line N: what is wrong", empty when the log is good
    std::string where;        // the file's name, for the errors
    std::size_t endLine = 0;  // the line of its {end}, 0 when it has none
};

// Reads a key log's text, from `where` (a file's name, for the errors). A save must be closed
// by {end}: one without it was cut short.
LoadedLog parseLog(const std::string& text, const std::string& where, bool mustBeClosed);

// Replays a log that was read well to its end (verifyReplay): "" when it comes back to the state
// it promises, or "WHERE: line N: what is wrong", N the line of its {end} and its check.
std::string proveLoads(const LoadedLog& log);

class SaveStore {
  public:
    virtual ~SaveStore() = default;
    // Keeps `text` as the quick save, whole or not at all, and as a numbered save that later
    // ones leave alone (the quick save is kept even when that fails). Returns where it went, for
    // the player; on failure sets `error`.
    virtual std::string save(const std::string& text, std::string& error) = 0;
    // The quick save, read back.
    virtual LoadedLog loadQuick() = 0;
};

}  // namespace frontends::keylog
