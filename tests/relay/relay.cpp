/*
 * Carries bytes between a child on a pseudo-terminal and a ReaderScreen, delaying them as a link
 * of limited rate and latency would. Output goes from the terminal into `buffered_`, then as timed
 * packets through `down_` to the screen; keys and the screen's replies go through `up_` to the
 * program. runUntil() drives it all: it moves whatever is due, tests the condition, then sleeps in
 * poll() until output or the next due time. Nothing moves between calls to it.
 */
#include "tests/relay/relay.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>

namespace relay {

namespace {

// What the link takes at once: fine enough that a frame arrives over time, as on a real link.
constexpr std::size_t kLinkChunk = 4096;

// Rounds up, so 1 ns waits a whole millisecond; rounding down would make poll() return at once and
// the loop spin until the packet is due.
int pollMillis(pc::Nanos timeout) {
    if (timeout <= 0) return 0;
    return static_cast<int>((timeout + pc::kMilli - 1) / pc::kMilli);
}

}  // namespace

pc::Nanos now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Relay::Relay(const Link& link, const std::function<void()>& child, int columns, int rows)
    : link_(link), screen_(columns, rows), random_(link.seed) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        child();
        // Reached only if `child` returns. _exit skips the exit handlers the process inherited
        // from its parent.
        _exit(127);
    }
    linkFreeAt_ = now();
}

Relay::~Relay() {
    // The kill comes only while the child is not reaped, since a reaped process's number may
    // already belong to another one.
    if (!ended()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &waitStatus_, 0);
    }
    if (master_ >= 0) close(master_);
}

bool Relay::ended() {
    if (pid_ <= 0) return true;
    // A status of -1 stands for "not reaped yet". Once the child is reaped its status stays, and
    // later calls return true without another waitpid().
    if (waitStatus_ == -1 && waitpid(pid_, &waitStatus_, WNOHANG) != pid_) {
        waitStatus_ = -1;
        return false;
    }
    return true;
}

void Relay::type(std::string_view bytes) {
    send(bytes, now());
}

void Relay::send(std::string_view bytes, pc::Nanos at) {
    pc::Nanos arrives = at + link_.latency;
    // A packet never overtakes the one before it, which may have been held back by a split gap.
    if (!up_.empty()) arrives = std::max(arrives, up_.back().arrives);
    if (!link_.split || bytes.size() < 2) {
        up_.push_back({arrives, std::string(bytes)});
        return;
    }
    // Both pieces get at least one byte: the 9-byte device attributes reply is cut after byte 1 to
    // 8.
    const std::size_t cut =
        std::uniform_int_distribution<std::size_t>(1, bytes.size() - 1)(random_);
    up_.push_back({arrives, std::string(bytes.substr(0, cut))});
    arrives +=
        std::uniform_int_distribution<pc::Nanos>(link_.splitGapMin, link_.splitGapMax)(random_);
    up_.push_back({arrives, std::string(bytes.substr(cut))});
}

void Relay::step(pc::Nanos t) {
    // The link takes a chunk whenever it has sent the one before; each arrives a latency after
    // its last byte left.
    if (waiting() == 0) linkFreeAt_ = std::max(linkFreeAt_, t);
    while (waiting() > 0 && linkFreeAt_ <= t) {
        if (linkStart_ == 0) linkStart_ = linkFreeAt_;
        const std::size_t n = link_.bitsPerSecond > 0 ? std::min(waiting(), kLinkChunk) : waiting();
        // Rounded up, so that the link is never faster than its rate.
        if (link_.bitsPerSecond > 0)
            linkFreeAt_ +=
                static_cast<pc::Nanos>(std::ceil(double(n) * 8 * 1e9 / link_.bitsPerSecond));
        else
            linkFreeAt_ = t;
        down_.push_back({linkFreeAt_ + link_.latency, buffered_.substr(taken_, n)});
        onWire_ += n;
        taken_ += n;
    }
    // Erasing only once more than half is taken avoids shifting the whole remaining buffer for
    // every chunk.
    if (taken_ > buffered_.size() / 2) {
        buffered_.erase(0, taken_);
        taken_ = 0;
    }
    while (!down_.empty() && down_.front().arrives <= t) {
        const std::string bytes = std::move(down_.front().bytes);
        down_.pop_front();
        onWire_ -= bytes.size();
        delivered_ += bytes.size();
        const std::string answers = screen_.feed(bytes);
        // Replies are queued before `up_` is served below, so with no latency they can reach the
        // program in this same step.
        if (!answers.empty()) send(answers, t);
    }
    while (!up_.empty() && up_.front().arrives <= t) {
        const std::string& bytes = up_.front().bytes;
        // write() may take only part of a packet, so it goes on from `sent`; an interrupted call
        // is repeated.
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        up_.pop_front();
    }
}

pc::Nanos Relay::nextEvent(pc::Nanos t) const {
    pc::Nanos next = pc::kForever;
    if (!down_.empty()) next = std::min(next, down_.front().arrives);
    if (!up_.empty()) next = std::min(next, up_.front().arrives);
    if (waiting() > 0) next = std::min(next, std::max(linkFreeAt_, t));
    return next;
}

bool Relay::runUntil(const std::function<bool()>& done, pc::Nanos limit) {
    const pc::Nanos end = now() + limit;
    for (pc::Nanos t = now();; t = now()) {
        // Stepping and testing come before the time check, so even a limit of 0 delivers what is
        // due and tests `done` once.
        step(t);
        if (done()) return true;
        if (t >= end) return false;
        // With the buffer full, poll() gets -1, which it ignores, and just sleeps. The unread
        // output then piles up in the terminal and holds the program back, as a full channel
        // window does. An ended program is left out as well, since its hang-up would wake poll()
        // every time.
        const bool room = !programEnded_ && inFlight() < link_.buffer;
        pollfd p{room ? master_ : -1, POLLIN, 0};
        poll(&p, 1, pollMillis(std::min(end, nextEvent(t)) - t));
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char bytes[65536];
        // Reading no more than the free room keeps inFlight() within `link_.buffer`; `room`
        // ensures that at least one byte is asked for.
        const ssize_t n = read(master_, bytes, std::min(sizeof bytes, link_.buffer - inFlight()));
        if (n > 0) {
            // An idle link starts on these bytes now, not when it last looked.
            if (waiting() == 0) linkFreeAt_ = std::max(linkFreeAt_, now());
            buffered_.append(bytes, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR)
            programEnded_ = true;  // the program closed the terminal or ended
    }
}

}  // namespace relay
