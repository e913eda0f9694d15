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
    std::string error;  // "WHERE: line N: what is wrong", empty when the log is good
};

// Reads a key log's text, from `where` (a file's name, for the errors). A save must be closed
// by {end}: one without it was cut short.
LoadedLog parseLog(const std::string& text, const std::string& where, bool mustBeClosed);

class SaveStore {
  public:
    virtual ~SaveStore() = default;
    // Keeps `text` as the quick save, and as a numbered save that later ones leave alone, whole
    // or not at all. Returns where it went, for the player; on failure sets `error`.
    virtual std::string save(const std::string& text, std::string& error) = 0;
    // The quick save, read back.
    virtual LoadedLog loadQuick() = 0;
};

}  // namespace frontends::keylog
