// The headless player's host of the emulated PC: scripted keys on a clock that jumps, and the
// transcript written at each key read. The one pc::Host a front-end implements itself.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/keylog/key_script.h"
#include "pc/host.h"

namespace frontends {

class ScriptedHost : public pc::Host {
  public:
    // Called at every key read with its number (from 1), after the transcript block.
    using ReadObserver = std::function<void(const pc::Machine&, int read)>;

    // Asked for one more key when the game looks for one and the script has run out; no key:
    // the input has ended. Lets a tool choose each key by what the screen shows.
    using KeySource = std::function<std::optional<ScriptKey>(const pc::Machine&)>;

    explicit ScriptedHost(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}

    // Where the transcript goes: a file (not owned) or a string (not owned); neither: nowhere.
    void setTranscript(std::FILE* f) { transcript_ = f; }
    void setTranscript(std::string* s) { transcriptText_ = s; }
    void addReadObserver(ReadObserver o) { observers_.push_back(std::move(o)); }
    void setKeySource(KeySource source) { source_ = std::move(source); }
    // Keys that follow the script, read a piece at a time as they come due; the keys typed are
    // not kept (a keys file of any length).
    void setKeyStream(KeyStream* stream) { stream_ = stream; }
    // A file the run writes at a key read (--dump, --shots) failed with `err`: the game ends at
    // its next write with the run-time error, as when the transcript fails.
    void fileFailed(int err) { fileError_ = err; }

    void waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) override;
    void onKeyRead(pc::Port& port) override;

    // The last block of the transcript, when the program has ended with `status`.
    void finish(pc::Port& port, int status);

    int reads() const { return reads_; }
    // Every key typed or still to come: the script and what the key source added (of a key
    // stream, only the piece not typed yet).
    const std::vector<ScriptKey>& keys() const { return keys_; }

  private:
    void write(pc::Port& port, const std::string& text);
    bool deliverNext(pc::HostPort& port, pc::Nanos deadline, bool looking);
    // Reads on from the stream once the keys read so far are typed.
    void readStream();

    std::vector<ScriptKey> keys_;
    std::size_t next_ = 0;
    pc::Nanos lastRead_ = 0;
    int reads_ = 0;
    std::FILE* transcript_ = nullptr;
    std::string* transcriptText_ = nullptr;
    std::vector<ReadObserver> observers_;
    KeySource source_;
    KeyStream* stream_ = nullptr;
    int fileError_ = 0;
};

}  // namespace frontends
