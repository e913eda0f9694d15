#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

#include "frontends/frontends.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/play.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "render/picture.h"
#include "render/png.h"

namespace frontends {

namespace {

constexpr int kBadCommandLine = 2;

// A keys file, read as the game comes to its keys. A file on disk is read through once first, so
// that a malformed key ends the run before the game starts, as it does on the command line.
class KeysFile {
  public:
    explicit KeysFile(const std::string& path) : path_(path) {
        fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) error_ = "cannot read the keys file " + path + ": " + std::strerror(errno);
    }
    ~KeysFile() {
        if (fd_ >= 0) close(fd_);
    }
    KeysFile(const KeysFile&) = delete;
    KeysFile& operator=(const KeysFile&) = delete;

    // Whether the keys can be played; error() says why not.
    bool check() {
        if (fd_ < 0) return false;
        struct stat st {};
        if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            KeyReader whole = reader();
            while (whole.next()) {
            }
            if (failed(whole)) return false;
            lseek(fd_, 0, SEEK_SET);
        }
        keys_.emplace(reader());
        // The first read tells a folder or an unreadable device from a file.
        first_ = keys_->next();
        return !failed(*keys_);
    }

    std::optional<ScriptKey> next() {
        if (first_) return std::exchange(first_, std::nullopt);
        return keys_->next();
    }
    // After the game: whether the keys ended early, at a malformed key or a failed read.
    bool failed() { return keys_ && failed(*keys_); }
    const std::string& error() const { return error_; }

  private:
    KeyReader reader() const {
        return KeyReader(
            [fd = fd_](char* b, std::size_t n) { return static_cast<long>(read(fd, b, n)); }, true);
    }
    bool failed(const KeyReader& r) {
        if (r.readErrno() != 0)
            error_ = "cannot read the keys file " + path_ + ": " + r.error();
        else if (r.malformed())
            error_ = "bad keys: " + r.error();
        return !error_.empty();
    }

    std::string path_;
    int fd_ = -1;
    std::optional<KeyReader> keys_;
    std::optional<ScriptKey> first_;
    std::string error_;
};

bool makeDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

}  // namespace

int runHeadless(const Options& o) {
    KeyScript script = parseKeys(o.keys.value_or(""));
    if (!script.error.empty()) {
        std::cerr << "zarn2: bad keys: " << script.error << "\n";
        return kBadCommandLine;
    }
    std::optional<KeysFile> keysFile;
    if (o.keysFile && !keysFile.emplace(*o.keysFile).check()) {
        std::cerr << "zarn2: " << keysFile->error() << "\n";
        return kBadCommandLine;
    }
    for (const auto* dir : {&o.dumpDir, &o.shotsDir}) {
        if (*dir && !makeDir(**dir)) {
            std::cerr << "zarn2: cannot make the folder " << **dir << "\n";
            return kBadCommandLine;
        }
    }
    std::FILE* transcript = nullptr;
    if (o.transcript) {
        transcript = *o.transcript == "-" ? stdout : std::fopen(o.transcript->c_str(), "wb");
        if (!transcript) {
            std::cerr << "zarn2: cannot write the transcript " << *o.transcript << ": "
                      << std::strerror(errno) << "\n";
            return kBadCommandLine;
        }
    }

    pc::Machine m;
    if (o.seed) m.fixRandomizeSeed(*o.seed);
    HeadlessHost host(std::move(script.keys));
    host.setTranscript(transcript);
    if (keysFile) host.setKeyStream([&] { return keysFile->next(); });
    if (o.dumpDir) {
        host.addReadObserver([dir = *o.dumpDir](const pc::Machine& mm, int read) {
            if (!writeDump(mm, dir, read))
                std::cerr << "zarn2: cannot write the dump of read " << read << "\n";
        });
    }
    if (o.shotsDir) {
        host.addReadObserver([dir = *o.shotsDir](const pc::Machine& mm, int read) {
            const std::string error = render::writePng(render::renderScreenshot(mm),
                                                       dir + "/" + readNumber(read) + ".png");
            if (!error.empty()) std::cerr << "zarn2: cannot write a screenshot: " << error << "\n";
        });
    }
    const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
    int status = exitStatus(outcome);
    host.finish(m, status);
    std::string report = outcome.report;
    if (m.ioError != 0 && outcome.status != m.ioError) {
        // The transcript's last block could not be written either.
        status = m.ioError;
        report = pc::runErrorReport(status);
    }
    if (transcript && transcript != stdout) std::fclose(transcript);
    if (keysFile && keysFile->failed()) {
        // A stream that is no file on disk shows its fault only when the game comes to it.
        std::cerr << "zarn2: " << keysFile->error() << "\n";
        return kBadCommandLine;
    }
    if (!report.empty()) std::cerr << report << "\n";
    return status;
}

}  // namespace frontends
