// Saves and records on disk: the folder they live in, writing a file whole or not at all, and
// reading a log back with a clear word on what is wrong with it.
#pragma once

#include <cstddef>
#include <string>

#include "frontends/keylog/replay.h"

namespace frontends::keylog {

// $XDG_DATA_HOME/zarn2, by default ~/.local/share/zarn2 (made when missing). Empty, with
// `error` set, when there is no home to put it in or it cannot be made.
std::string saveFolder(std::string& error);

// The quick slot, which loading takes, and the numbered saves kept beside it.
inline constexpr const char* kQuickSlot = "quick.zlog";

// Writes `text` to `path` whole or not at all: a temporary file beside it, then a rename, so a
// full disk leaves the previous file intact. Returns an error line, empty on success.
std::string writeWhole(const std::string& path, const std::string& text);

// A save: the quick slot replaced, and a new numbered file (save-0001.zlog, the first number
// free) that later saves leave alone. Returns the numbered file's path; on failure `error`.
std::string writeSave(const std::string& folder, const std::string& text, std::string& error);

// More than any game played by a person can need: a bigger file is not a log of ours.
inline constexpr std::size_t kMaxLogBytes = 16u << 20;

struct LoadedLog {
    ReplayPlan plan;
    std::string error;  // "FILE: line N: what is wrong", empty when the log is good
};

// Reads a key log for replaying. A save must be closed by {end}: one without it was cut short.
LoadedLog readLog(const std::string& path, bool mustBeClosed);

}  // namespace frontends::keylog
