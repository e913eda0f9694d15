/*
 * Feeds scripted keys to an emulated machine by moving its clock forward, and writes the screen as
 * text at each key read. waitUntil asks deliverNext for keys; that takes its candidate from
 * upcoming and puts it into the machine once it is due. onKeyRead stores the read's time in
 * lastRead_, from which the next key's {wait} is counted.
 */
#include "frontends/headless/headless_host.h"

#include <algorithm>
#include <cerrno>

#include "frontends/headless/transcript.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace frontends {

// The script comes first, then the stream; source_ is asked only when there is no stream and the
// game is looking. A streamed key stays in streamed_ until typed, so asking again does not lose
// it.
const ScriptKey* HeadlessHost::upcoming(const pc::Machine& m, bool looking) {
    if (next_ < keys_.size()) return &keys_[next_];
    if (stream_) {
        if (!streamed_) streamed_ = stream_();
        return streamed_ ? &*streamed_ : nullptr;
    }
    if (looking && source_) {
        if (std::optional<ScriptKey> k = source_(m)) {
            keys_.push_back(std::move(*k));
            return &keys_.back();
        }
    }
    return nullptr;
}

// A scripted key arrives when the game first looks for one after the previous key was read, or,
// with {wait N}, N ms after that read. The next key is typed only once the queue is empty.
bool HeadlessHost::deliverNext(pc::Machine& m, pc::Nanos deadline, bool looking) {
    if (!m.keys.empty() || m.breakPending) return false;
    const ScriptKey* k = upcoming(m, looking);
    if (!k) return false;
    const pc::Nanos arrival =
        k->waitMs >= 0 ? lastRead_ + k->waitMs * pc::kMilli : (looking ? m.now : pc::kForever);
    if (arrival > deadline) return false;
    m.now = std::max(m.now, arrival);
    if (k->ctrlBreak)
        m.breakPending = true;
    else
        m.keys.insert(m.keys.end(), k->bytes.begin(), k->bytes.end());
    // upcoming prefers keys_, so an index still in range means the key came from there; otherwise
    // it was the streamed one.
    if (next_ < keys_.size())
        ++next_;
    else
        streamed_.reset();
    return true;
}

void HeadlessHost::waitUntil(pc::Machine& m, pc::Nanos deadline, bool wakeOnKey) {
    while (deliverNext(m, deadline, wakeOnKey)) {
        if (wakeOnKey) return;
    }
    const bool nothingToRead = m.keys.empty() && !m.breakPending;
    // A key held back by a {wait} past the deadline still counts as input, so the run ends here
    // only when none is left.
    if (wakeOnKey && nothingToRead && next_ >= keys_.size() && !streamed_)
        throw pc::InputExhausted{"out of keys"};
    if (deadline != pc::kForever) m.now = std::max(m.now, deadline);
}

void HeadlessHost::write(pc::Machine& m, const std::string& text) {
    if (transcriptText_) *transcriptText_ += text;
    if (!transcript_) return;
    if (std::fwrite(text.data(), 1, text.size(), transcript_) != text.size() ||
        std::fflush(transcript_) != 0) {
        if (m.ioError == 0) m.ioError = pc::ioErrorFromErrno(errno);
    }
}

void HeadlessHost::onKeyRead(pc::Machine& m) {
    lastRead_ = m.now;
    ++reads_;
    write(m, blockHeader("read " + std::to_string(reads_), m) + screenRows(m));
    for (const auto& o : observers_) o(m, reads_);
}

void HeadlessHost::finish(pc::Machine& m, int status) {
    write(m, blockHeader("exit " + std::to_string(status), m) + screenRows(m));
}

}  // namespace frontends
