#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "frontends/common/exit_status.h"
#include "frontends/common/output_file.h"
#include "frontends/common/play_time.h"
#include "frontends/common/printable.h"
#include "frontends/common/run_game.h"
#include "frontends/common/screen_text.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_stage.h"
#include "frontends/keylog/key_script.h"
#include "frontends/keylog/save_files.h"
#include "frontends/options.h"
#include "lang/catalogue.h"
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
            end_ = whole.end();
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
    // The log's {end T}: read through first from a file on disk, else once the game came to it;
    // -1 when there is none (yet).
    pc::Nanos end() const { return end_ >= 0 ? end_ : stream_ ? stream_->end() : -1; }

  private:
    KeyStream::Read reader() const {
        return [fd = fd_](char* b, std::size_t n) { return static_cast<long>(read(fd, b, n)); };
    }
    bool failed(const KeyStream& s) {
        if (s.readErrno() != 0)
            error_ = "cannot read the keys file " + path_ + ": " + std::strerror(s.readErrno());
        else if (!s.error().empty())
            error_ = "bad keys in " + path_ + ": " + s.error();
        return !error_.empty();
    }

    std::string path_;
    int fd_ = -1;
    std::optional<KeyStream> stream_;
    std::string error_;
    pc::Nanos end_ = -1;
};

// Makes the folder (and those above it); "" or why it cannot be made.
std::string makeDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && !std::filesystem::is_directory(dir, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    return ec ? ec.message() : "";
}

// The headless player with its files: the keys file it reads as the game comes to its keys, and
// the transcript, closed once the game ended; and the play time, printed last when asked for.
class HeadlessFiles : public HeadlessStage {
  public:
    HeadlessFiles(KeyScript script, std::FILE* transcript, std::unique_ptr<KeysFile> keysFile,
                  bool printTime)
        : HeadlessStage(std::move(script)),
          logEnd_(script.end),
          printTime_(printTime),
          transcript_(transcript),
          keysFile_(std::move(keysFile)) {
        player().setTranscript(transcript);
        if (keysFile_) player().setKeyStream(&keysFile_->stream());
    }
    void finish(pc::Port& port, GameEnd& end) override {
        HeadlessStage::finish(port, end);
        // A stream that is no file on disk shows its fault only when the game comes to it; that
        // fault, not the keys running out, is how the run ended: its input ended, badly.
        if (keysFile_ && keysFile_->failed()) {
            end.status = kBadCommandLine;
            end.report = "zarn2: " + keysFile_->error();
            end.inputEnded = true;
            return;
        }
        // The play time follows the transcript's last block, which may go to standard output too.
        if (!printTime_) return;
        const pc::Nanos logEnd = keysFile_ ? keysFile_->end() : logEnd_;
        const pc::Nanos t = logEnd >= 0 ? logEnd : port.machine().now;
        end.afterReport =
            formatPlayTime(t) + " (" + std::to_string(static_cast<long long>(t)) + " ns)\n";
    }
    ~HeadlessFiles() override {
        if (transcript_ && transcript_ != stdout) std::fclose(transcript_);
    }
    HeadlessFiles(const HeadlessFiles&) = delete;
    HeadlessFiles& operator=(const HeadlessFiles&) = delete;

  private:
    pc::Nanos logEnd_;
    bool printTime_;
    std::FILE* transcript_;
    std::unique_ptr<KeysFile> keysFile_;
};

}  // namespace

// A person's options, and so a start log, are not the headless player's.
Opened openHeadless(const Options& o, const StartLog&) {
    auto bad = [](std::string why) { return Opened::cannot(std::move(why), kBadCommandLine); };
    if (!o.keys && !o.keysFile) return bad("--headless needs --keys KEYS or --keys-file FILE");
    KeyScript script = parseKeys(o.keys.value_or(""));
    if (!script.error.empty()) return bad("bad keys: " + script.error);
    auto keysFile = o.keysFile ? std::make_unique<KeysFile>(*o.keysFile) : nullptr;
    if (keysFile && !keysFile->check(script.keys)) return bad(keysFile->error());
    if (keysFile) script.log = keysFile->stream().log();
    // A log plays in the language it was played in, unless --lang says otherwise.
    if (script.log && !o.language) lang::choose(script.log->language);
    // A save carries a check of the screen it ends on: proved as --resume proves it, and what is
    // wrong with it said in the command line's language, as every error of the headless player.
    if (keysFile && script.log) {
        const lang::Choosing commandLine(lang::kCommandLine);
        const keylog::LoadedLog log = keylog::readLog(*o.keysFile, false);
        if (log.error.empty() && log.plan.check) {
            if (const std::string why = keylog::proveLoads(log); !why.empty()) return bad(why);
        }
    }
    if (script.log && o.seed)
        return bad("--seed cannot be combined with a key log, which fixes its own clock");
    for (const auto* dir : {&o.dumpDir, &o.shotsDir}) {
        if (!*dir) continue;
        if (const std::string why = makeDir(**dir); !why.empty())
            return bad("cannot make the folder " + **dir + ": " + why);
    }
    std::FILE* transcript = nullptr;
    if (o.transcript) {
        transcript = *o.transcript == "-" ? stdout : std::fopen(o.transcript->c_str(), "wb");
        if (!transcript)
            return bad("cannot write the transcript " + *o.transcript + ": " +
                       std::strerror(errno));
    }
    auto stage =
        std::make_unique<HeadlessFiles>(std::move(script), transcript, std::move(keysFile), o.time);
    ScriptedHost& host = stage->player();
    if (o.dumpDir || o.shotsDir) {
        // The first file that cannot be written is told once, and nothing is written after it.
        host.addReadObserver([dumpDir = o.dumpDir, shotsDir = o.shotsDir, &host, failed = false](
                                 const pc::Machine& mm, int read) mutable {
            if (failed) return;
            FileFailure f;
            if (dumpDir) f = writeDump(mm, *dumpDir, read);
            if (!f && shotsDir) {
                const std::string path = *shotsDir + "/" + fourDigits(read) + ".png";
                f = {path, replaceFile(path, render::encodePng(render::renderScreenshot(mm)))};
            }
            if (!f) return;
            std::cerr << "zarn2: cannot write " << printable(f.path) << ": "
                      << failureReason(f.error) << "\n";
            host.fileFailed(f.error);
            failed = true;
        });
    }
    return {std::move(stage), {}, kGameEnded};
}

}  // namespace frontends
