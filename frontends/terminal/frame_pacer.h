// When the next frame may go to the terminal. Over a network the terminal is far from us: a
// remote shell reads our output into a window of megabytes, so a full pseudo-terminal never tells
// us that frames pile up in front of a key's answer. Instead every frame is followed by a question
// the terminal answers only once it has shown everything before it (device attributes); a new
// frame goes only while few bytes are unanswered, and the frames in between are dropped, so the
// next one sent is the newest. The answers also measure the link.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string_view>

#include "pc/clock.h"

namespace frontends::terminal {

class FramePacer {
  public:
    // The question sent after each frame (and once alone before the first, for a round trip
    // that no frame lengthens).
    static constexpr std::string_view kQuestion = "\x1b[c";
    // A terminal that has not answered its first question in this long never answers (some
    // multiplexers, a dumb terminal): decided once, and from then on a frame is taken as shown
    // once it has had the time it takes at kSilentRate.
    static constexpr pc::Nanos kSilenceLimit = pc::kSecond;
    static constexpr double kSilentRate = 1e6;  // bytes a second
    // An answering terminal that leaves a question unanswered this long has lost it (its
    // answer went to the shell over a suspend): we stop waiting for it.
    static constexpr pc::Nanos kLostLimit = 5 * pc::kSecond;
    // Unanswered bytes allowed beyond what the link holds while it carries them: the queueing
    // a key's answer may meet. Whatever the link seems to hold, no more than kMaxFrames of the
    // largest recent frames are unanswered: enough to keep the link busy while answers travel
    // back and to let a key's answer go at once, too few to pile up behind an estimate spoiled
    // by a busy moment.
    static constexpr pc::Nanos kQueueing = 20 * pc::kMilli;
    static constexpr std::size_t kMaxFrames = 3;

    // Whether a frame may go at `now`.
    bool mayPresent(pc::Nanos now);
    // When mayPresent() turns true by time alone (a limit reached); kForever when only an
    // answer can make it.
    pc::Nanos due() const;
    // `bytes` went out at `now`, followed by a question (none once silent()).
    void asked(pc::Nanos now, std::size_t bytes);
    // An answer came at `now`.
    void answered(pc::Nanos now);
    // What the terminal shows is unknown and its answers may be lost (after a suspend): the
    // questions still open are forgotten.
    void forget() { open_.clear(); }

    bool hasAsked() const { return asked_; }
    // The answers owed.
    std::size_t owed() const { return open_.size(); }
    bool silent() const { return silent_; }
    // The shortest round trip seen; kForever before the first answer.
    pc::Nanos roundTrip() const { return roundTrip_; }
    // The rate the link has been seen to carry, in bytes a second; 0 while unknown.
    double rate() const { return rate_; }

  private:
    struct Question {
        pc::Nanos at;
        std::size_t bytes;  // the frame's bytes sent just before it
    };
    struct Sample {
        std::size_t bytes = 0;
        pc::Nanos trip = 0;
    };
    std::size_t unanswered() const;
    void estimateRate();
    // The unanswered bytes allowed: one frame while the link is unknown.
    std::size_t window() const;

    std::deque<Question> open_;
    bool asked_ = false;
    bool answeredOnce_ = false;
    bool silent_ = false;
    pc::Nanos firstAt_ = 0;
    pc::Nanos lastAt_ = 0;  // the last frame sent, for the silent terminal's cap
    std::size_t lastBytes_ = 0;
    pc::Nanos roundTrip_ = pc::kForever;
    // The last frames' round trips, from which the rate is estimated anew at each answer (so
    // that one disturbed by a busy moment is soon forgotten).
    std::array<Sample, 8> samples_{};
    std::size_t nextSample_ = 0;
    double rate_ = 0;
};

}  // namespace frontends::terminal
