#include "frontends/headless/scripted_host.h"

#include <cerrno>

#include "frontends/common/screen_text.h"
#include "frontends/headless/transcript.h"
#include "frontends/keylog/timed_keys.h"
#include "pc/machine.h"
#include "pc/port.h"
#include "pc/program.h"

namespace frontends {

void ScriptedHost::readStream() {
    // The keys of one moment arrive together: a moment that a piece of the stream cut off is
    // completed before any of it is typed.
    auto momentOpen = [&] {
        return next_ < keys_.size() && keys_[next_].at >= 0 && keys_.back().at == keys_[next_].at;
    };
    if (!stream_ || (next_ < keys_.size() && !momentOpen())) return;
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    while (stream_->more(keys_) && momentOpen()) {
    }
}

// A scripted key arrives when the game first looks for one after the previous key was read, or,
// with {wait N}, N ms after that read. The next key is typed only once the queue is empty.
bool ScriptedHost::deliverNext(pc::HostPort& port, pc::Nanos deadline, bool looking) {
    const pc::Machine& m = port.machine();
    readStream();
    if (next_ < keys_.size() && keys_[next_].at >= 0)
        return typeDueKeys(port, keys_, next_, deadline, true);
    if (pc::inputWaiting(m)) return false;
    if (next_ >= keys_.size() && looking && source_) {
        if (std::optional<ScriptKey> k = source_(m)) keys_.push_back(std::move(*k));
    }
    if (next_ >= keys_.size()) return false;
    const ScriptKey& k = keys_[next_];
    const pc::Nanos arrival =
        k.waitMs >= 0 ? lastRead_ + k.waitMs * pc::kMilli : (looking ? m.now : pc::kForever);
    if (arrival > deadline) return false;
    port.runTo(arrival);
    typeKey(port, k);
    ++next_;
    return true;
}

void ScriptedHost::waitUntil(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey) {
    const pc::Machine& m = port.machine();
    while (deliverNext(port, deadline, wakeOnKey)) {
        if (wakeOnKey) return;
    }
    if (wakeOnKey && !pc::inputWaiting(m) && next_ >= keys_.size()) {
        // A device that failed before the keys ran out is the end the game would have met.
        if (m.ioError != 0) pc::RunError(m.ioError);
        throw pc::InputExhausted{"out of keys"};
    }
    if (deadline != pc::kForever) port.runTo(deadline);
}

void ScriptedHost::write(pc::Port& port, const std::string& text) {
    if (transcriptText_) *transcriptText_ += text;
    if (!transcript_) return;
    if (std::fwrite(text.data(), 1, text.size(), transcript_) != text.size() ||
        std::fflush(transcript_) != 0) {
        port.failDevice(errno);
    }
}

void ScriptedHost::onKeyRead(pc::Port& port) {
    const pc::Machine& m = port.machine();
    lastRead_ = m.now;
    ++reads_;
    // The screen's text is made only where it goes: it is most of a run's work.
    if (transcript_ || transcriptText_)
        write(port, blockHeader("read " + std::to_string(reads_), m) + screenRows(m));
    for (const auto& o : observers_) o(m, reads_);
    if (fileError_ != 0) port.failDevice(fileError_);
}

void ScriptedHost::finish(pc::Port& port, int status) {
    const pc::Machine& m = port.machine();
    write(port, blockHeader("exit " + std::to_string(status), m) + screenRows(m));
}

}  // namespace frontends
