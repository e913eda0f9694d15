/*
 * Writes saves to disk and turns log files back into plans that can be replayed. A save goes to
 * the language's quick slot first and then to a new numbered file; a load runs from readLogText,
 * which fetches the bytes, through parseLog, which checks them and fills a LoadedLog. Reading does
 * not show that a log comes back to its recorded state: proveLoads replays the plan for that.
 * Failures travel as text for the player, so callers test the error string, where empty means
 * success.
 */
#include "frontends/keylog/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>

#include "frontends/common/output_file.h"
#include "frontends/common/xdg_folder.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

// The span borrows the string's storage, so the string must outlive the call it is handed to.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string tooLarge(std::size_t bytes) {
    return lang::message("na zaznam klaves prilis velky (%s bajtu)", {std::to_string(bytes)});
}

}  // namespace

std::string saveFolder(std::string& error) {
    return xdgFolder("XDG_DATA_HOME", ".local/share", "saves", error);
}

std::string writeWhole(const std::string& path, const std::string& text) {
    const int error = replaceFile(path, bytesOf(text), Durability::Synced);
    return error == 0 ? std::string()
                      : lang::message("nelze zapsat %s: %s", {path, failureReason(error)});
}

std::string quickSlot(std::string_view language) {
    return language == lang::kCzech ? kQuickSlot : "quick-" + std::string(language) + ".zlog";
}

const std::string& SaveFolder::folder(std::string& error) {
    // A lookup that fails leaves folder_ empty, so the next call tries again and sets `error`
    // anew.
    if (folder_.empty()) folder_ = saveFolder(error);
    if (!folder_.empty() && !cleaned_) {
        removeStaleParts(folder_);
        cleaned_ = true;
    }
    return folder_;
}

LoadedLog SaveFolder::loadQuick() {
    LoadedLog none;
    // The folder's error lands in none.error, so returning `none` carries the reason.
    const std::string& dir = folder(none.error);
    if (dir.empty()) return none;
    const std::string path = dir + "/" + quickSlot(lang::chosen());
    // Said as a player understands it, not as the system's "No such file or directory".
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
        none.error = lang::message("zatim tu neni rychla pozice (udela ji Ctrl+S)");
        return none;
    }
    return readLog(path, true);
}

std::string SaveFolder::save(const std::string& text, std::string& error) {
    const std::string& folder = this->folder(error);
    if (folder.empty()) return {};
    // The quick slot first: whatever becomes of the numbered save, loading finds this one.
    const std::string quick = folder + "/" + quickSlot(lang::chosen());
    // Without the quick slot the save has failed as a whole, and no numbered file is tried.
    if (const int failed = replaceFile(quick, bytesOf(text), Durability::Synced); failed != 0) {
        error = lang::message("nelze ukladat do %s: %s", {folder, failureReason(failed)});
        return {};
    }
    const std::string numbered =
        createNumberedFile(folder + "/save-", ".zlog", bytesOf(text), Durability::Synced);
    // Not a failure: the quick slot already holds the game, so `error` stays empty and the text
    // returned tells what is lacking.
    if (numbered.empty())
        return lang::message("%s (cislovana pozice vedle ni neni: %s)",
                             {quick, failureReason(errno)});
    return numbered;
}

// An empty file also gives an empty string, so callers must look at `error`, not at the text.
std::string readLogText(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = path + ": " + what;
        return std::string();
    };
    // O_NONBLOCK keeps the open of a pipe with no writer from hanging; the check for a regular
    // file then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(lang::message("neni to soubor"));
    }
    // Checked before the buffer of that size is allocated.
    if (static_cast<std::size_t>(st.st_size) > kMaxLogBytes) {
        ::close(fd);
        return fail(tooLarge(static_cast<std::size_t>(st.st_size)));
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    int readError = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Kept aside because close() may change errno.
        if (n < 0) readError = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (readError != 0) return fail(std::strerror(readError));
    // A file that shrank after fstat ends the loop early; the unread zero bytes are cut off.
    text.resize(done);
    return text;
}

LoadedLog readLog(const std::string& path, bool mustBeClosed) {
    LoadedLog loaded;
    const std::string text = readLogText(path, loaded.error);
    return loaded.error.empty() ? parseLog(text, path, mustBeClosed) : loaded;
}

LoadedLog parseLog(const std::string& text, const std::string& where, bool mustBeClosed) {
    LoadedLog loaded;
    auto fail = [&](const std::string& what) {
        loaded.error = where + ": " + what;
        return loaded;
    };
    // Checked here too, since text can reach this function without passing through readLogText.
    if (text.size() > kMaxLogBytes) return fail(tooLarge(text.size()));
    KeyScript script = parseKeys(text);
    if (!script.log)
        return fail(lang::message("neni to zaznam klaves zarn2 (nezacina hlavickou {log})"));
    if (!script.error.empty()) return fail(script.error);
    if (mustBeClosed && script.end < 0) {
        // The line where the text stops: two line ends and a cut-off third line give 3.
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        return fail(lang::message("radek %s: zaznam konci pred svym {end}: byl useknut",
                                  {std::to_string(lines + 1)}));
    }
    loaded.plan.header = *script.log;
    loaded.plan.keys = std::move(script.keys);
    // Without an {end}, the replay runs to the last key's moment, or to 0 with no keys. The keys
    // are looked up in the plan because script.keys has just been moved from.
    loaded.plan.until = script.end >= 0            ? script.end
                        : loaded.plan.keys.empty() ? 0
                                                   : loaded.plan.keys.back().at;
    loaded.plan.check = script.endCheck;
    loaded.where = where;
    // The last {end} in the text counts. With six line ends before it, endLine is 7.
    const std::size_t end = text.rfind("{end ");
    loaded.endLine =
        end == std::string::npos
            ? 0
            : 1 + static_cast<std::size_t>(std::count(
                      text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    return loaded;
}

std::string proveLoads(const LoadedLog& log) {
    return whyNotLoaded(log, verifyReplay(log.plan));
}

std::string whyNotLoaded(const LoadedLog& log, const std::string& why) {
    return whyNotLoaded(log.where, log.endLine, why);
}

std::string whyNotLoaded(const std::string& where, std::size_t endLine, const std::string& why) {
    // Success stays an empty string, so no place is put in front of it.
    if (why.empty()) return why;
    return where + ": " +
           (endLine > 0 ? lang::message("radek %s: %s", {std::to_string(endLine), why}) : why);
}

}  // namespace frontends::keylog
