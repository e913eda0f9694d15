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
#include "frontends/common/output_file.h"
#include "frontends/common/screen_text.h"
#include "frontends/frontends.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_stage.h"
#include "frontends/keylog/key_script.h"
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

// Makes the folder (and those above it); "" or why it cannot be made.
std::string makeDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && !std::filesystem::is_directory(dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    return ec ? ec.message() : "";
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
    if (keysFile) script.log = keysFile->stream().log();
    if (script.log && o.seed) {
        std::cerr << "zarn2: --seed cannot be combined with a key log, which fixes its own clock\n";
        return kBadCommandLine;
    }
    for (const auto* dir : {&o.dumpDir, &o.shotsDir}) {
        if (!*dir) continue;
        if (const std::string why = makeDir(**dir); !why.empty()) {
            std::cerr << "zarn2: cannot make the folder " << **dir << ": " << why << "\n";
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

    HeadlessStage stage(std::move(script));
    HeadlessHost& host = stage.player();
    host.setTranscript(transcript);
    if (keysFile) host.setKeyStream(&keysFile->stream());
    if (o.dumpDir || o.shotsDir) {
        // The first file that cannot be written is told once, and nothing is written after it.
        host.addReadObserver([&o, &host, failed = false](const pc::Machine& mm, int read) mutable {
            if (failed) return;
            FileFailure f;
            if (o.dumpDir) f = writeDump(mm, *o.dumpDir, read);
            if (!f && o.shotsDir) {
                const std::string path = *o.shotsDir + "/" + fourDigits(read) + ".png";
                f = {path, replaceFile(path, render::encodePng(render::renderScreenshot(mm)))};
            }
            if (!f) return;
            std::cerr << "zarn2: cannot write " << f.path << ": " << std::strerror(f.error) << "\n";
            host.fileFailed(f.error);
            failed = true;
        });
    }
    Options seeded = o;
    seeded.seed = stage.seed(o.seed);
    const int status = runGame(seeded, stage);
    if (transcript && transcript != stdout) std::fclose(transcript);
    if (keysFile && keysFile->failed()) {
        // A stream that is no file on disk shows its fault only when the game comes to it.
        std::cerr << "zarn2: " << keysFile->error() << "\n";
        return kBadCommandLine;
    }
    return status;
}

}  // namespace frontends
