/*
 * Keeps two lists: keys as they enter the machine's queue, and reads as the game takes their
 * bytes, each with the screen, choice flag and level of that moment. Undo and level start search
 * the reads backwards and turn what they find into an index in the keys, where the log is cut.
 * beforeWait and afterWait must enclose one wait, and onKeyRead must run while the byte is still
 * at the queue's front.
 */
#include "frontends/keylog/recorder.h"

#include <cctype>

#include "frontends/common/game_place.h"
#include "frontends/common/narrator.h"
#include "frontends/keylog/key_log.h"

namespace frontends::keylog {

namespace {

// Whether `key` is one of the text screen's highlighted letters, or a character of a line being
// typed.
bool offered(const pc::Machine& m, std::uint8_t key) {
    // While a line is being typed any character counts as offered; otherwise letters are compared
    // without regard to case.
    if (m.lineInput) return true;
    const int upper = std::toupper(key);
    for (const ScreenKey& k : screenKeys(m))
        if (std::toupper(static_cast<unsigned char>(k.key)) == upper) return true;
    return false;
}

}  // namespace

void Recorder::start(const LogHeader& header, std::vector<ScriptKey> replayed) {
    // Compared before header_ is overwritten below. Another game shares no keys, however alike the
    // two lists are.
    const bool same = sameGame(header, header_);
    std::size_t shared = 0;
    while (same && shared < keys_.size() && shared < replayed.size() &&
           sameKey(keys_[shared], replayed[shared]))
        ++shared;
    known_.clear();
    // Reads are in key order, so the first one past the shared keys ends the copy. If the old log
    // has keys A B C and the new one A B D, `shared` is 2 and the reads of keys 0 and 1 are kept.
    for (const Read& r : reads_) {
        if (r.key >= shared) break;
        known_.push_back(r);
    }
    header_ = header;
    keys_ = std::move(replayed);
    reads_.clear();
    readKey_ = 0;
    readByte_ = 0;
}

// `count` must not be less than the number of keys already here, or the range inserted would run
// backwards.
void Recorder::goOn(const std::vector<ScriptKey>& keys, std::size_t count) {
    // The reads known stay true: they are of the keys this log had.
    keys_.insert(keys_.end(), keys.begin() + static_cast<std::ptrdiff_t>(keys_.size()),
                 keys.begin() + static_cast<std::ptrdiff_t>(count));
}

void Recorder::beforeWait(const pc::Machine& m) {
    queuedBefore_ = m.keys.size();
    breakBefore_ = m.breakPending;
}

void Recorder::afterWait(const pc::Machine& m) {
    // Only a break raised during this wait is logged; one still pending from before has its entry
    // already.
    if (m.breakPending && !breakBefore_) keys_.push_back({{}, true, -1, m.now});
    // An extended key is a 0 and its scan code, one key of the log.
    for (std::size_t i = queuedBefore_; i < m.keys.size(); ++i) {
        ScriptKey k{{m.keys[i]}, false, -1, m.now};
        // If the queue gained 0, 72, 65, this logs two keys, {0, 72} and {65}. A 0 with nothing
        // after it is logged alone.
        if (m.keys[i] == 0 && i + 1 < m.keys.size()) k.bytes.push_back(m.keys[++i]);
        keys_.push_back(std::move(k));
    }
    queuedBefore_ = m.keys.size();
    breakBefore_ = m.breakPending;
}

void Recorder::onKeyRead(const pc::Machine& m) {
    while (readKey_ < keys_.size() && keys_[readKey_].ctrlBreak) ++readKey_;
    // A byte that belongs to no logged key has no index to be filed under, so its read is not
    // kept.
    if (readKey_ >= keys_.size()) return;
    const std::size_t n = reads_.size();
    // known_ is matched by position as well as by key, so it serves only while the replay reads as
    // the earlier run did.
    if (n < known_.size() && known_[n].key == readKey_)
        reads_.push_back(known_[n]);
    else
        reads_.push_back(
            {readKey_, screenCheck(m), !m.keys.empty() && offered(m, m.keys.front()), levelNow()});
    // A two-byte key gives two reads with the same index before readKey_ moves on.
    if (++readByte_ >= keys_[readKey_].bytes.size()) {
        ++readKey_;
        readByte_ = 0;
    }
}

std::string Recorder::save(const pc::Machine& m, pc::Nanos until) const {
    return formatLog(header_, keys_, until, stateCheck(m));
}

std::optional<std::size_t> Recorder::undoKeeps(const pc::Machine& m) const {
    const std::vector<std::size_t> cut = undosKeep(m, 1);
    if (cut.empty()) return std::nullopt;
    return cut.front();
}

std::vector<std::size_t> Recorder::undosKeep(const pc::Machine& m, std::size_t undos) const {
    std::vector<std::size_t> cuts;
    // `after` is the screen that followed the read being looked at: the present one for the last
    // read, then the next read's. A choice that left the screen as it was is passed over. With
    // choices read on screens S1, S1, S2 and S2 showing now, only the second changed anything, so
    // the result is {1}.
    std::uint64_t after = screenCheck(m);
    for (std::size_t r = reads_.size(); r-- > 0 && cuts.size() < undos;) {
        // The reads of a key taken back (an extended key's second byte) are not the next one's.
        if (reads_[r].choice && reads_[r].screen != after &&
            (cuts.empty() || reads_[r].key < cuts.back()))
            cuts.push_back(reads_[r].key);
        after = reads_[r].screen;
    }
    return cuts;
}

std::optional<Rewind> Recorder::undo(const pc::Machine& m) const {
    const std::optional<std::size_t> cut = undoKeeps(m);
    if (!cut) return std::nullopt;
    // The cut key itself is dropped, but its arrival time becomes the end of the replay.
    return Rewind{{keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(*cut)},
                  keys_[*cut].at};
}

std::optional<Rewind> Recorder::levelStart(int level) const {
    if (level == 0 || reads_.empty() || reads_.back().level != level) return std::nullopt;
    // Stops where the level changes, so an earlier visit is not reached: for reads of levels 1, 2,
    // 1, 1 and `level` 1 it ends at index 2.
    std::size_t r = reads_.size() - 1;
    while (r > 0 && reads_[r - 1].level == level) --r;
    const std::size_t cut = reads_[r].key;
    return Rewind{{keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(cut)}, keys_[cut].at};
}

}  // namespace frontends::keylog
