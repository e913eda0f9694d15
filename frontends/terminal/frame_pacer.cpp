#include "frontends/terminal/frame_pacer.h"

#include <algorithm>

namespace frontends::terminal {

namespace {

// A frame this large says how fast the link is: its answer comes late by the time the link took
// to carry it. Smaller frames say nothing; a lateness below kRateSampleDelay cannot be told from
// the terminal's own delay.
constexpr std::size_t kRateSampleBytes = 16 * 1024;
constexpr pc::Nanos kRateSampleDelay = 5 * pc::kMilli;

pc::Nanos timeAt(double rate, std::size_t bytes) {
    return static_cast<pc::Nanos>(double(bytes) / rate * 1e9);
}

}  // namespace

std::size_t FramePacer::unanswered() const {
    std::size_t n = 0;
    for (const Question& q : open_) n += q.bytes;
    return n;
}

std::size_t FramePacer::window() const {
    if (rate_ <= 0 || roundTrip_ == pc::kForever) return 0;
    std::size_t largest = lastBytes_;
    for (const Sample& s : samples_) largest = std::max(largest, s.bytes);
    for (const Question& q : open_) largest = std::max(largest, q.bytes);
    const double holds = rate_ * double(roundTrip_ + kQueueing) / 1e9;
    return static_cast<std::size_t>(std::min(holds, double(kMaxFrames * largest)));
}

bool FramePacer::mayPresent(pc::Nanos now) {
    if (!silent_ && asked_ && !answeredOnce_ && now - firstAt_ >= kSilenceLimit) {
        silent_ = true;
        open_.clear();
    }
    if (silent_) return now >= lastAt_ + timeAt(kSilentRate, lastBytes_);
    if (!open_.empty() && now - open_.front().at >= kLostLimit) open_.clear();
    if (open_.empty()) return true;
    return answeredOnce_ && unanswered() + lastBytes_ <= window();
}

pc::Nanos FramePacer::due() const {
    if (silent_) return lastAt_ + timeAt(kSilentRate, lastBytes_);
    if (open_.empty()) return 0;
    if (!answeredOnce_) return firstAt_ + kSilenceLimit;
    return open_.front().at + kLostLimit;
}

void FramePacer::asked(pc::Nanos now, std::size_t bytes) {
    if (!asked_) firstAt_ = now;
    asked_ = true;
    lastAt_ = now;
    if (bytes > 0) lastBytes_ = bytes;
    if (!silent_) open_.push_back({now, bytes});
}

void FramePacer::answered(pc::Nanos now) {
    if (open_.empty()) return;  // the answer to a question forgotten
    const Question q = open_.front();
    open_.pop_front();
    answeredOnce_ = true;
    const pc::Nanos trip = now - q.at;
    roundTrip_ = std::min(roundTrip_, trip);
    if (q.bytes >= kRateSampleBytes) {
        samples_[nextSample_] = {q.bytes, trip};
        nextSample_ = (nextSample_ + 1) % samples_.size();
    }
    estimateRate();
}

void FramePacer::estimateRate() {
    // A frame's answer is late by at least the time the link took to carry it, so the link
    // carries at least bytes / lateness: the largest such figure is the best estimate. A
    // lateness too small to tell from the terminal's own delay says the link is at least that
    // fast.
    rate_ = 0;
    for (const Sample& s : samples_) {
        if (s.bytes == 0) continue;
        const pc::Nanos late = std::max(s.trip - roundTrip_, kRateSampleDelay);
        rate_ = std::max(rate_, double(s.bytes) * 1e9 / double(late));
    }
}

}  // namespace frontends::terminal
