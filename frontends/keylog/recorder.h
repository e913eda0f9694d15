// The log of a person's game as it is played: each key with the emulated moment it entered the
// keyboard queue, and each key read with the screen the player saw as he typed it, so that undo
// knows which keys were choices: a highlighted letter (or a password's character) that changed
// the screen. A key that only dismisses a message ("press a key") is not one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/keylog/key_script.h"
#include "pc/machine.h"

namespace frontends::keylog {

// Where undo goes: the log without the key taken back (and all after it), and the moment that
// key arrived, where live play takes over again.
struct Rewind {
    std::vector<ScriptKey> keys;
    pc::Nanos until = 0;
};

class Recorder {
  public:
    // Begins a game's log; `replayed` are the keys a replay is about to deliver, already logged.
    // The reads of the keys it shares with the log before (an undo's, a load of a save made in
    // this game) are known already: the replay takes them as they were instead of looking at
    // every screen again.
    void start(const LogHeader& header, std::vector<ScriptKey> replayed = {});
    // The replay goes on to the first `count` of `keys`, which begin with the keys it has.
    void goOn(const std::vector<ScriptKey>& keys, std::size_t count);
    // The replay has reached its end: every read from here on is looked at.
    void endReplay() { known_.clear(); }

    // Around a wait of the machine that may deliver keys: what the queue gained is logged at the
    // moment the wait returned.
    void beforeWait(const pc::Machine& m);
    void afterWait(const pc::Machine& m);
    // The game takes the key at the front of the queue.
    void onKeyRead(const pc::Machine& m);

    const LogHeader& header() const { return header_; }
    const std::vector<ScriptKey>& keys() const { return keys_; }
    // The log up to now, closed with the moment `until` and a check of the machine's state.
    std::string save(const pc::Machine& m, pc::Nanos until) const;
    // Back to the key read before the last choice; nothing to take back: nullopt.
    std::optional<Rewind> undo(const pc::Machine& m) const;
    // The same without the keys: how many of the log's keys it keeps.
    std::optional<std::size_t> undoKeeps(const pc::Machine& m) const;
    // How many keys each of the next `undos` undos in a row keeps, as far as the reads tell
    // (each undo's screen taken to be the one its key was read on); fewer where the log has
    // fewer choices.
    std::vector<std::size_t> undosKeep(const pc::Machine& m, std::size_t undos) const;
    // Back to the first key read of `level` in the run of it being played now; nullopt when
    // none is (the titles, or no key of it read yet).
    std::optional<Rewind> levelStart(int level) const;

  private:
    struct Read {
        std::size_t key;       // the index in keys_ of the key being read
        std::uint64_t screen;  // what the player saw then
        bool choice;           // the key is one the screen offered
        int level;             // the level being played then (0: none)
    };

    LogHeader header_;
    std::vector<ScriptKey> keys_;
    std::vector<Read> reads_;
    std::vector<Read> known_;   // what a replay's reads will be, from the run before
    std::size_t readKey_ = 0;   // the key whose byte is read next
    std::size_t readByte_ = 0;  // and which of its bytes
    std::size_t queuedBefore_ = 0;
    bool breakBefore_ = false;
};

}  // namespace frontends::keylog
