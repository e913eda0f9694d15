#include "frontends/keylog/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace frontends::keylog {

namespace {

std::string reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Writes all of `text` to a new file at `path` (never through a link planted there).
bool writeNew(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(path.c_str());
            errno = e;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int e = errno;
        ::unlink(path.c_str());
        errno = e;
        return false;
    }
    return true;
}

std::string temporaryBeside(const std::string& path) {
    return path + ".tmp-" + std::to_string(::getpid());
}

}  // namespace

std::string saveFolder(std::string& error) {
    std::filesystem::path folder;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && *data == '/') {
        folder = data;
    } else if (home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        error = "no folder for saves: neither XDG_DATA_HOME nor HOME is set";
        return {};
    }
    folder /= "zarn2";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the folder for saves " + folder.string() +
                (ec ? ": " + ec.message() : std::string());
        return {};
    }
    return folder.string();
}

std::string writeWhole(const std::string& path, const std::string& text) {
    const std::string temporary = temporaryBeside(path);
    ::unlink(temporary.c_str());
    if (!writeNew(temporary, text)) return reason("cannot write " + path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string error = reason("cannot write " + path);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

const std::string& SaveFolder::folder(std::string& error) {
    if (folder_.empty()) folder_ = saveFolder(error);
    return folder_;
}

LoadedLog SaveFolder::loadQuick() {
    LoadedLog none;
    const std::string& dir = folder(none.error);
    return dir.empty() ? none : readLog(dir + "/" + kQuickSlot, true);
}

std::string SaveFolder::save(const std::string& text, std::string& error) {
    const std::string& folder = this->folder(error);
    if (folder.empty()) return {};
    const std::string quick = folder + "/" + kQuickSlot;
    const std::string temporary = temporaryBeside(quick);
    ::unlink(temporary.c_str());
    if (!writeNew(temporary, text)) {
        error = reason("cannot save in " + folder);
        return {};
    }
    // The numbered file is the complete temporary one, linked under the first free number.
    std::string numbered;
    for (int n = 1; n <= 9999 && numbered.empty(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/save-%04d.zlog", n);
        if (::link(temporary.c_str(), (folder + name).c_str()) == 0)
            numbered = folder + name;
        else if (errno != EEXIST)
            break;
    }
    if (numbered.empty() || ::rename(temporary.c_str(), quick.c_str()) != 0) {
        error = numbered.empty() ? reason("cannot keep a numbered save in " + folder)
                                 : reason("cannot write " + quick);
        ::unlink(temporary.c_str());
        if (!numbered.empty()) ::unlink(numbered.c_str());
        return {};
    }
    return numbered;
}

LoadedLog readLog(const std::string& path, bool mustBeClosed) {
    LoadedLog loaded;
    auto fail = [&](const std::string& what) {
        loaded.error = path + ": " + what;
        return loaded;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a file");
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxLogBytes) {
        ::close(fd);
        return fail("too large for a key log (" + std::to_string(st.st_size) + " bytes)");
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    int readError = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (readError != 0) return fail(std::strerror(readError));
    text.resize(done);
    return parseLog(text, path, mustBeClosed);
}

LoadedLog parseLog(const std::string& text, const std::string& where, bool mustBeClosed) {
    LoadedLog loaded;
    auto fail = [&](const std::string& what) {
        loaded.error = where + ": " + what;
        return loaded;
    };
    if (text.size() > kMaxLogBytes)
        return fail("too large for a key log (" + std::to_string(text.size()) + " bytes)");
    KeyScript script = parseKeys(text);
    if (!script.log) return fail("not a zarn2 key log (it starts with no {log} header)");
    if (!script.error.empty()) return fail(script.error);
    if (mustBeClosed && script.end < 0) {
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        return fail("line " + std::to_string(lines + 1) +
                    ": the log stops before its {end}: it was cut short");
    }
    loaded.plan.header = *script.log;
    loaded.plan.keys = std::move(script.keys);
    loaded.plan.until = script.end >= 0            ? script.end
                        : loaded.plan.keys.empty() ? 0
                                                   : loaded.plan.keys.back().at;
    loaded.plan.check = script.endCheck;
    return loaded;
}

}  // namespace frontends::keylog
