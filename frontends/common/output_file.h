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

// What replaceFile answers when something that is neither a file nor a link is at the path (a
// device, a pipe, a socket, a folder): it is never replaced, so that `--record /dev/null` run as
// root cannot turn the system's /dev/null into a file. No errno has this value.
inline constexpr int kNotAFile = -1;

// The reason for a failure of replaceFile or createNumberedFile, for a message: strerror, or
// what kNotAFile means.
std::string failureReason(int error);

// Whether `path` is one that replaceFile may write: nothing there, a file or a link. Returns 0
// or kNotAFile.
int replaceable(const std::string& path);

// Writes `bytes` as `path`, replacing a file or a link there (a link is replaced, not followed),
// never anything else (kNotAFile): into a new file of its own in the same folder first, then
// renamed, so a failed write leaves nothing behind. Returns 0, or the errno of what failed.
int replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                Durability durability = Durability::Cached);

// Writes `bytes` as `prefix`N`suffix`, N one more than the highest number there (four digits at
// least: 0001, ..., 9999, 10000, ...), so the numbers go in the order the files were made: whole
// in a file of its own first, then linked to the name, which nothing that is there (a file, a
// link) can lose. Returns the name, or "" with errno set when none could be written.
std::string createNumberedFile(const std::string& prefix, const std::string& suffix,
                               std::span<const std::uint8_t> bytes,
                               Durability durability = Durability::Cached);

// Removes what writes that were cut short (the program killed) left in `folder`: the parts of
// processes that are gone.
void removeStaleParts(const std::string& folder);

}  // namespace frontends
