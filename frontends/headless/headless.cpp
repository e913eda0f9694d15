#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "frontends/common/exit_status.h"
#include "frontends/common/screen_text.h"
#include "frontends/frontends.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_stage.h"
#include "frontends/headless/key_script.h"
#include "pc/machine.h"
#include "render/picture.h"
#include "render/png.h"

namespace frontends {

namespace {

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

    // Whether the keys can be played; error() says why not. Takes the first keys.
    bool check(std::vector<ScriptKey>& first) {
        if (fd_ < 0) return false;
        struct stat st {};
        if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            KeyStream whole(reader());
            for (std::vector<ScriptKey> keys; whole.more(keys); keys.clear()) {
            }
            if (failed(whole)) return false;
            lseek(fd_, 0, SEEK_SET);
        }
        // The first read tells a folder or a device that cannot be read from a file.
        stream_.emplace(reader());
        stream_->more(first);
        return !failed(*stream_);
    }

    KeyStream& stream() { return *stream_; }
    // After the game: whether the keys ended early, at a malformed key or a failed read.
    bool failed() { return stream_ && failed(*stream_); }
    const std::string& error() const { return error_; }

  private:
    KeyStream::Read reader() const {
        return [fd = fd_](char* b, std::size_t n) { return static_cast<long>(read(fd, b, n)); };
    }
    bool failed(const KeyStream& s) {
        if (s.readErrno() != 0)
            error_ = "cannot read the keys file " + path_ + ": " + std::strerror(s.readErrno());
        else if (!s.error().empty())
            error_ = "bad keys: " + s.error();
        return !error_.empty();
    }

    std::string path_;
    int fd_ = -1;
    std::optional<KeyStream> stream_;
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
    if (o.keysFile && !keysFile.emplace(*o.keysFile).check(script.keys)) {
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

    HeadlessStage stage(std::move(script.keys));
    HeadlessHost& host = stage.player();
    host.setTranscript(transcript);
    if (keysFile) host.setKeyStream(&keysFile->stream());
    if (o.dumpDir) {
        host.addReadObserver([dir = *o.dumpDir](const pc::Machine& mm, int read) {
            if (!writeDump(mm, dir, read))
                std::cerr << "zarn2: cannot write the dump of read " << read << "\n";
        });
    }
    if (o.shotsDir) {
        host.addReadObserver([dir = *o.shotsDir](const pc::Machine& mm, int read) {
            const std::string error = render::writePng(render::renderScreenshot(mm),
                                                       dir + "/" + fourDigits(read) + ".png");
            if (!error.empty()) std::cerr << "zarn2: cannot write a screenshot: " << error << "\n";
        });
    }
    const int status = runGame(o, stage);
    if (transcript && transcript != stdout) std::fclose(transcript);
    if (keysFile && keysFile->failed()) {
        // A stream that is no file on disk shows its fault only when the game comes to it.
        std::cerr << "zarn2: " << keysFile->error() << "\n";
        return kBadCommandLine;
    }
    return status;
}

}  // namespace frontends
