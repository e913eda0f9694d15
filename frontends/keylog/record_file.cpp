/*
 * Keeps a log file open and grows it in place, each time writing the new keys over the old end
 * line and a new end line after them. update is the way in; it turns to writeWhole when the file
 * is marked stale, is not open, or holds more keys than the log now has. keysWritten_ and keysEnd_
 * describe what is on disk and move on only after a write has succeeded.
 */
#include "frontends/keylog/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "frontends/common/output_file.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes `text` at `offset` of `fd`, cuts the file there, and syncs it; 0 or the errno.
int writeAt(int fd, const std::string& text, std::size_t offset) {
    // pwrite may take just a part, so the loop goes on from `done`. A signal's interruption is
    // tried again; a write of 0 bytes counts as EIO, as retrying it could loop forever.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n =
            pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    // New text may be shorter than what stood from `offset` on; without the cut, the old end would
    // trail after it.
    if (ftruncate(fd, static_cast<off_t>(offset + text.size())) != 0) return errno;
    return fdatasync(fd) != 0 ? errno : 0;
}

}  // namespace

RecordFile::~RecordFile() {
    if (fd_ >= 0) close(fd_);
}

std::string RecordFile::writeWhole(const LogHeader& header, const std::vector<ScriptKey>& keys,
                                   pc::Nanos end) {
    // exchange leaves -1 behind, so neither the destructor nor a later call closes the same
    // descriptor twice.
    if (fd_ >= 0) close(std::exchange(fd_, -1));
    const std::string head = formatLogHeader(header) + formatLogKeys(keys, 0);
    int error = replaceFile(path_, bytesOf(head + formatLogEnd(end)), Durability::Synced);
    // Then grown in place: the file just written, never one that a link planted there leads to.
    if (error == 0) {
        fd_ = open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            error = fd_ < 0 ? errno : EINVAL;
    }
    if (error != 0) {
        if (fd_ >= 0) close(std::exchange(fd_, -1));
        return lang::message("nelze zapsat %s: %s", {path_, std::strerror(error)});
    }
    whole_ = false;
    keysWritten_ = keys.size();
    // The end line is left out of the count, so the next update starts on top of it.
    keysEnd_ = head.size();
    return {};
}

std::string RecordFile::update(const LogHeader& header, const std::vector<ScriptKey>& keys,
                               pc::Nanos end) {
    // Only a shorter log is noticed here. Keys changed at the same or a greater length are not, so
    // the caller must have called rewrite() first.
    if (whole_ || fd_ < 0 || keys.size() < keysWritten_) return writeWhole(header, keys, end);
    const std::string added = formatLogKeys(keys, keysWritten_);
    if (const int error = writeAt(fd_, added + formatLogEnd(end), keysEnd_); error != 0) {
        // The file may now be half written, so the next update replaces it instead of growing it.
        whole_ = true;
        return lang::message("nelze zapsat %s: %s", {path_, std::strerror(error)});
    }
    keysWritten_ = keys.size();
    // With the keys ending at 500 and 20 bytes added, the next write begins at 520, where the end
    // line just written starts.
    keysEnd_ += added.size();
    return {};
}

}  // namespace frontends::keylog
