#include "frontends/common/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "frontends/common/screen_text.h"

namespace frontends {

namespace {

constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

// Writes all of `bytes` to `fd` and closes it; 0 or the errno of the failure.
int writeAndClose(int fd, std::span<const std::uint8_t> bytes, Durability durability) {
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    if (error == 0 && durability == Durability::Synced && fsync(fd) != 0) error = errno;
    // Some file systems tell a full disk only when the file is closed.
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Writes `bytes` whole into a new file of its own beside `path` (a hidden name, which no reader
// takes for the file), named in `temporary`; 0 or the errno of what failed, leaving nothing then.
int writeTemporary(const std::string& path, std::span<const std::uint8_t> bytes,
                   Durability durability, std::string& temporary) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                    std::to_string(attempt) + ".part";
        fd = open(temporary.c_str(), kCreateNew, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    const int error = writeAndClose(fd, bytes, durability);
    if (error != 0) unlink(temporary.c_str());
    return error;
}

// A file system that has no hard links (FAT, some network file systems) says so with these.
bool noHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// The numbered file written in place after its exclusive create, where hard links are not to be
// had: a reader may see it before it is whole.
std::string createNumberedInPlace(const std::string& prefix, const std::string& suffix,
                                  std::span<const std::uint8_t> bytes, Durability durability) {
    for (int n = 1; n <= 9999; ++n) {
        std::string name = prefix + fourDigits(n) + suffix;
        const int fd = open(name.c_str(), kCreateNew, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {};
        if (const int error = writeAndClose(fd, bytes, durability); error != 0) {
            unlink(name.c_str());
            errno = error;
            return {};
        }
        return name;
    }
    errno = EEXIST;
    return {};
}

}  // namespace

int replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                Durability durability) {
    std::string temporary;
    int error = writeTemporary(path, bytes, durability, temporary);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str());
    }
    return error;
}

std::string createNumberedFile(const std::string& prefix, const std::string& suffix,
                               std::span<const std::uint8_t> bytes, Durability durability) {
    std::string temporary;
    if (const int error = writeTemporary(prefix + suffix, bytes, durability, temporary); error) {
        errno = error;
        return {};
    }
    // Linked in under the first free number: link() refuses a name that is taken (a file, a
    // link), as an exclusive create does, and the file appears whole.
    for (int n = 1; n <= 9999; ++n) {
        std::string name = prefix + fourDigits(n) + suffix;
        if (link(temporary.c_str(), name.c_str()) == 0) {
            unlink(temporary.c_str());
            return name;
        }
        if (errno == EEXIST) continue;
        const int error = errno;
        unlink(temporary.c_str());
        if (noHardLinks(error)) return createNumberedInPlace(prefix, suffix, bytes, durability);
        errno = error;
        return {};
    }
    unlink(temporary.c_str());
    errno = EEXIST;
    return {};
}

}  // namespace frontends
