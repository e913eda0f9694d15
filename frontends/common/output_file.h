// The files zarn2 writes beside the game (--dump, --shots, the window's screenshots, saves and
// records): each one whole or not at all, and never through a link that someone planted where it
// goes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace frontends {

// Whether a file must be on the disk before it counts as written (a player's save), or may wait
// in the system's cache like any other output.
enum class Durability { Cached, Synced };

// A file that could not be written, and why (an errno); error 0: none failed.
struct FileFailure {
    std::string path;
    int error = 0;
    explicit operator bool() const { return error != 0; }
};

// Writes `bytes` as `path`, replacing whatever is there (a link there is replaced, not
// followed): into a new file of its own in the same folder first, then renamed, so a failed
// write leaves nothing behind. Returns 0, or the errno of what failed.
int replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                Durability durability = Durability::Cached);

// Writes `bytes` as the first of `prefix`NNNN`suffix` (0001 to 9999) that does not exist yet:
// whole into a file of its own first, then linked in under that name, which only a free name
// takes, so nothing that is there (a file, a link) is touched and no reader sees half a file.
// Returns the name, or "" with errno set when none could be written.
std::string createNumberedFile(const std::string& prefix, const std::string& suffix,
                               std::span<const std::uint8_t> bytes,
                               Durability durability = Durability::Cached);

}  // namespace frontends
