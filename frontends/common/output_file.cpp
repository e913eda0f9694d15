/*
 * Writes bytes under a hidden temporary name first, then gives the finished file its real one, by
 * rename when a path is replaced and by hard link when a numbered name is made. writePart does the
 * first half for both, and with Durability::Synced the folder is synced once the name is in it.
 * Failures travel as errno values, kept in a variable before clean-up calls can change errno. The
 * process id in a part's name lets removeStaleParts tell an abandoned part from one whose writer
 * still runs.
 */
#include "frontends/common/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "frontends/common/whole_number.h"

namespace frontends {

namespace {

// O_EXCL makes the open fail with EEXIST when the name is taken, even by a dangling link, so
// nothing is truncated or written through a link.
constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

// Writes all of `bytes` to `fd` and closes it; 0 or the errno of the failure.
int writeAndClose(int fd, std::span<const std::uint8_t> bytes, Durability durability) {
    int error = 0;
    // write may take fewer bytes than asked, so `done` moves on by what went out; an interrupted
    // call is simply tried again. Empty `bytes` skip the loop and leave an empty file.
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

}  // namespace

std::string failureReason(int error) {
    return error == kNotAFile
               ? "it is not a file (a device, a pipe or a folder), so it is left alone"
               : std::strerror(error);
}

int replaceable(const std::string& path) {
    struct stat st {};
    // lstat judges a link itself, not its target. A path it cannot look up counts as free; a
    // missing folder then shows up as the error of the open in writePart.
    if (lstat(path.c_str(), &st) != 0) return 0;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? 0 : kNotAFile;
}

namespace {

struct Place {
    std::string folder;  // "" or ending in '/'
    std::string name;
};

Place placeOf(const std::string& path) {
    // The folder keeps its slash so that folder + name gives the path back: "saves/a" splits into
    // "saves/" and "a", a bare "a" into "" and "a".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A rename or a link into `folder` is on the disk only once the folder is.
int syncFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // errno is read before close, which may overwrite it.
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error == EINVAL ? 0 : error;  // a file system that cannot sync a folder
}

// `bytes` in a new file of its own beside `place`: its name, or "" with `error` set.
std::string writePart(const Place& place, std::span<const std::uint8_t> bytes,
                      Durability durability, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "saves/a.sav" in process 1234 the first try is "saves/.a.sav.1234-0.part".
        // removeStaleParts takes this pattern apart, so the two must change together.
        const std::string part = place.folder + "." + place.name + "." + std::to_string(getpid()) +
                                 "-" + std::to_string(attempt) + ".part";
        const int fd = open(part.c_str(), kCreateNew, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            return {};
        }
        error = writeAndClose(fd, bytes, durability);
        if (error == 0) return part;
        unlink(part.c_str());
        return {};
    }
    error = EEXIST;
    return {};
}

// The number N of a name `base`N`suffix`, if it is one.
std::optional<long> numberOf(std::string_view name, std::string_view base,
                             std::string_view suffix) {
    // At least one character must remain between base and suffix, which also stops the two from
    // overlapping in a short name.
    if (name.size() <= base.size() + suffix.size() || !name.starts_with(base) ||
        !name.ends_with(suffix))
        return std::nullopt;
    return wholeNumber<long>(name.substr(base.size(), name.size() - base.size() - suffix.size()));
}

// The highest N of the names `base`N`suffix` in `folder`.
long highestNumber(const std::string& folder, const std::string& base, const std::string& suffix) {
    // Stays 0 when the folder cannot be opened or holds no such name, so numbering starts at 1.
    long highest = 0;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return highest;
    while (const dirent* e = readdir(dir))
        if (const std::optional<long> n = numberOf(e->d_name, base, suffix))
            highest = std::max(highest, *n);
    closedir(dir);
    return highest;
}

std::string numbered(long n) {
    std::string digits = std::to_string(n);
    // The size test keeps the unsigned subtraction from wrapping: 7 gets three zeros, 12345 none.
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

}  // namespace

int replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                Durability durability) {
    if (const int error = replaceable(path); error != 0) return error;
    const Place place = placeOf(path);
    int error = 0;
    const std::string part = writePart(place, bytes, durability, error);
    if (part.empty()) return error;
    // Rename swaps the name in one step but only within one file system, hence the part in the
    // same folder.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(part.c_str());
        return error;
    }
    return durability == Durability::Synced ? syncFolder(place.folder) : 0;
}

std::string createNumberedFile(const std::string& prefix, const std::string& suffix,
                               std::span<const std::uint8_t> bytes, Durability durability) {
    const Place place = placeOf(prefix);
    int error = 0;
    const std::string part =
        writePart({place.folder, place.name + suffix}, bytes, durability, error);
    if (part.empty()) {
        errno = error;
        return {};
    }
    // A file system without links (FAT) gets the name by an exclusive create instead, written
    // in place.
    bool linked = true;
    std::string name;
    for (long n = highestNumber(place.folder, place.name, suffix) + 1; name.empty() && error == 0;
         ++n) {
        const std::string candidate = prefix + numbered(n) + suffix;
        // link fails with EEXIST rather than replace, so a number taken since the folder was read
        // just moves the loop on to the next.
        if (linked && link(part.c_str(), candidate.c_str()) == 0) {
            name = candidate;
        } else if (linked && errno != EEXIST) {
            linked = false;
            // Cancels the loop's ++n, so the same number is tried again by exclusive create.
            --n;
        } else if (!linked) {
            const int fd = open(candidate.c_str(), kCreateNew, 0666);
            if (fd >= 0) {
                // The name is set before the write's outcome is known, so that the clean-up below
                // can remove a half-written file.
                name = candidate;
                error = writeAndClose(fd, bytes, durability);
            } else if (errno != EEXIST) {
                error = errno;
            }
        }
    }
    // After a link this drops only the second name; the data lives on under the numbered one.
    unlink(part.c_str());
    if (error == 0 && durability == Durability::Synced) error = syncFolder(place.folder);
    if (error != 0) {
        if (!name.empty()) unlink(name.c_str());
        errno = error;
        return {};
    }
    return name;
}

void removeStaleParts(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with('.') || !name.ends_with(".part")) continue;
        // .NAME.PID-ATTEMPT.part
        const std::size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
        if (dash == std::string_view::npos || dot == std::string_view::npos) continue;
        // In ".a.sav.1234-0.part" the last dash and the last dot before it enclose "1234".
        const std::optional<pid_t> pid = wholeNumber<pid_t>(name.substr(dot + 1, dash - dot - 1));
        // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; EPERM means
        // it runs under another user, so its part stays. Zero and negative ids would address
        // process groups.
        if (pid && *pid > 0 && kill(*pid, 0) != 0 && errno == ESRCH)
            unlink((folder + "/" + std::string(name)).c_str());
    }
    closedir(dir);
}

}  // namespace frontends
