// The slots of the save folder: each numbered save (and the autosave) with a small file beside
// it, save-0001.info, that keeps its name, level and place, and its thumbnail, save-0001.png; the
// time it was made is the file's, its play time the log's own end. A slot without the one or the
// other (an older save) still lists and loads.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontends/keylog/save_files.h"
#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

namespace fs = std::filesystem;

// Swaps the last extension: save-0001.zlog gives save-0001.info.
std::string infoPath(const std::string& log) {
    return fs::path(log).replace_extension(".info").string();
}

std::string picturePath(const std::string& log) {
    return fs::path(log).replace_extension(".png").string();
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Each line is a key, a space and a value. A missing file gives the defaults, unknown keys are
// passed over, and of a repeated key the last one holds.
SlotInfo readInfo(const std::string& log) {
    SlotInfo info;
    std::ifstream in(infoPath(log));
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Split at the first space, so "name Two words" keeps "Two words" whole.
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "name")
            info.name = value;
        else if (key == "place")
            info.place = value;
        else if (key == "level")
            info.level = std::atoi(value.c_str());
    }
    return info;
}

// One line each, so a name can hold no line end.
std::string oneLine(std::string s) {
    // Otherwise a name of two lines would be read back as its first line alone, the second being
    // taken for a key and value.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::string writeInfo(const std::string& log, const SlotInfo& info) {
    return writeWhole(infoPath(log), "name " + oneLine(info.name) + "\nlevel " +
                                         std::to_string(info.level) + "\nplace " +
                                         oneLine(info.place) + "\n");
}

}  // namespace

std::string madeAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m. %H:%M", &local);
    return text;
}

std::string playTime(pc::Nanos t) {
    const long long s = t / pc::kSecond;
    char text[32];
    // 3725 s gives 1, 62 % 60 = 2 and 5, shown as "1:02:05". Hours are not wrapped into days.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string autosavePath(std::string& error) {
    const std::string folder = saveFolder(error);
    return folder.empty() ? folder : folder + "/" + kAutosave;
}

// Works in two passes: the folder is scanned for names and file times and sorted, then each log is
// read in that order. The logs are parsed but not replayed, so a listed slot may still be refused
// when it is loaded.
std::vector<SavedSlot> SaveFolder::slots() {
    std::string error;
    const std::string& dir = folder(error);
    if (dir.empty()) return {};
    struct Found {
        std::string path;
        std::time_t made;
        long long order;
    };
    std::vector<Found> found;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // The quick slot has no such prefix, so it is not listed; the extension keeps out the
        // .info and .png files beside the saves.
        const bool numbered = name.rfind("save-", 0) == 0 && e.path().extension() == ".zlog";
        if (!numbered && name != kAutosave) continue;
        struct stat st {};
        if (::stat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // The newest first; of two made in the same second, the higher number.
        const long long n = numbered ? std::atoll(name.c_str() + 5) : 1'000'000'000;
        // For save-0042.zlog the number read is 42. The autosave's 1,000,000,000 puts it ahead of
        // lower-numbered saves made in the same second.
        found.push_back({e.path().string(), st.st_mtime, n});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.made != b.made ? a.made > b.made : a.order > b.order;
    });
    std::vector<SavedSlot> all;
    for (const Found& f : found) {
        const LoadedLog log = readLog(f.path, true);
        if (!log.error.empty()) continue;  // not a save that loads: not offered as one
        const SlotInfo info = readInfo(f.path);
        const bool autosave = fs::path(f.path).filename() == kAutosave;
        const std::string picture = picturePath(f.path);
        // The picture's path is given only when there is an encoder and the file exists; otherwise
        // it is empty.
        all.push_back({f.path,
                       {info.name, madeAt(f.made), info.level, info.place, playTime(log.plan.until),
                        autosave, pictures_ && isFile(picture) ? picture : std::string()}});
    }
    return all;
}

LoadedLog SaveFolder::load(const SavedSlot& s) {
    return readLog(s.where, true);
}

std::string SaveFolder::writePicture(const std::string& log, const SlotInfo& info) {
    // Without an encoder, a thumbnail already on disk is left as it is.
    if (!pictures_) return {};
    const std::string path = picturePath(log);
    if (info.picture.pixels.empty()) {
        ::unlink(path.c_str());
        return {};
    }
    const std::vector<std::uint8_t> png = pictures_(info.picture);
    // Built from the whole range, so zero bytes inside the PNG do not end the string.
    return writeWhole(path, std::string(png.begin(), png.end()));
}

// Errors are dropped here: describe returns nothing, and the log it belongs to is a separate file.
void SaveFolder::describe(const std::string& where, const SlotInfo& info) {
    writeInfo(where, info);
    writePicture(where, info);
}

std::string SaveFolder::saveOver(const SavedSlot& s, const std::string& text,
                                 const SlotInfo& info) {
    // The log goes first: if it cannot be written, the old log keeps the info and thumbnail that
    // belong to it.
    if (std::string error = writeWhole(s.where, text); !error.empty()) return error;
    SlotInfo kept = info;
    // The name is the slot's own, whatever `info` brings, and must be read before writeInfo
    // replaces the file.
    kept.name = readInfo(s.where).name;
    if (std::string error = writeInfo(s.where, kept); !error.empty()) return error;
    return writePicture(s.where, info);
}

std::string SaveFolder::rename(const SavedSlot& s, const std::string& name) {
    // Read first so that level and place survive the rewrite; a slot without an info file gets one
    // with level 0 and no place. The thumbnail file is not touched.
    SlotInfo info = readInfo(s.where);
    info.name = name;
    return writeInfo(s.where, info);
}

std::string SaveFolder::remove(const SavedSlot& s) {
    // A log already gone counts as removed, so that its leftover info and thumbnail are still
    // cleared. Any other failure stops here and keeps both.
    if (::unlink(s.where.c_str()) != 0 && errno != ENOENT)
        return lang::message("nelze smazat %s: %s", {s.where, std::strerror(errno)});
    ::unlink(infoPath(s.where).c_str());
    ::unlink(picturePath(s.where).c_str());
    return {};
}

std::string SaveFolder::autosave(const std::string& text, const SlotInfo& info) {
    std::string error;
    const std::string& dir = folder(error);
    if (dir.empty()) return error;
    const std::string path = dir + "/" + kAutosave;
    // Log, info and thumbnail in the same order as in saveOver, but the name comes from `info`: an
    // earlier autosave's name is not carried over.
    if (error = writeWhole(path, text); !error.empty()) return error;
    if (error = writeInfo(path, info); !error.empty()) return error;
    return writePicture(path, info);
}

bool SaveFolder::hasAutosave() {
    std::string error;
    const std::string& dir = folder(error);
    struct stat st {};
    // Tells only that something is there under that name; whether it loads shows when it is read.
    return !dir.empty() && ::stat((dir + "/" + kAutosave).c_str(), &st) == 0;
}

}  // namespace frontends::keylog
