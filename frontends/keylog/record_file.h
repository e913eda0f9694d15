// The record of a whole game that --record keeps on disk as it is played. Written whole once (and
// again when a load or an undo changes what went before), it then grows at each key read by the
// keys that are new and its {end} line moved on, synced: a key costs the same at any length of a
// game, not the whole log formatted, written and synced again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontends/keylog/key_script.h"

namespace frontends::keylog {

class RecordFile {
  public:
    explicit RecordFile(std::string path) : path_(std::move(path)) {}
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // What went before has changed (a replay began): the next update writes the file whole.
    void rewrite() { whole_ = true; }
    // Brings the file up to the log of `keys`, closed at `end`. Returns an error line naming the
    // file, empty on success.
    std::string update(const LogHeader& header, const std::vector<ScriptKey>& keys, pc::Nanos end);

  private:
    std::string writeWhole(const LogHeader& header, const std::vector<ScriptKey>& keys,
                           pc::Nanos end);

    std::string path_;
    int fd_ = -1;
    bool whole_ = true;
    std::size_t keysWritten_ = 0;  // the keys on disk
    std::size_t keysEnd_ = 0;      // where their text ends and the {end} line begins
};

}  // namespace frontends::keylog
