#include "frontends/tty/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>
#include <vector>

#include "frontends/common/real_time.h"

namespace frontends::tty {

namespace {

// What the signal handlers may touch: plain data, set up before the handlers go in.
int gSignalPipe[2] = {-1, -1};
int gIn = -1;
int gOut = -1;
volatile std::sig_atomic_t gRaw = 0;
termios gSaved{};
char gRestore[128];
std::size_t gRestoreLength = 0;

constexpr int kEventSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Every other signal whose default action ends the process ends the session as SIGTERM does.
constexpr int kTerminatingSignals[] = {SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM, SIGXCPU,
                                       SIGPROF, SIGVTALRM, SIGPOLL, SIGPWR,  SIGSTKFLT};
constexpr int kRealTimeSignals = 33;  // SIGRTMIN to SIGRTMAX, at most
struct sigaction gPrevious[std::size(kEventSignals) + std::size(kFatalSignals) +
                           std::size(kTerminatingSignals) + kRealTimeSignals];

// The signals that end the session with themselves: the terminating ones and the real-time ones.
std::vector<int> terminatingSignals() {
    std::vector<int> all(std::begin(kTerminatingSignals), std::end(kTerminatingSignals));
    for (int s = SIGRTMIN;
         s <= SIGRTMAX && all.size() < std::size(kTerminatingSignals) + kRealTimeSignals; ++s)
        all.push_back(s);
    return all;
}

void onEventSignal(int signo) {
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = write(gSignalPipe[1], &b, 1);
    errno = saved;
}

// A crash must not leave the player in a raw, invisible terminal either.
void onFatalSignal(int signo) {
    if (gRaw) {
        [[maybe_unused]] const ssize_t n = write(gOut, gRestore, gRestoreLength);
        tcsetattr(gIn, TCSANOW, &gSaved);
    }
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

// `keepIgnored`: a signal the parent made us ignore (SIGQUIT for a job started with &) stays so.
void install(int signo, void (*handler)(int), struct sigaction& previous,
             bool keepIgnored = false) {
    if (keepIgnored && sigaction(signo, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
        return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(signo, &sa, &previous);
}

int pollMillis(pc::Nanos timeout) {
    if (timeout == pc::kForever) return -1;
    if (timeout <= 0) return 0;
    // Rounded up: waking before the deadline only to sleep again would be a busy loop.
    return static_cast<int>(std::min<pc::Nanos>((timeout + pc::kMilli - 1) / pc::kMilli, 1 << 30));
}

termios rawMode(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

int openNonBlocking(int fd) {
    constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const char* name = ttyname(fd);
    const int own = name ? open(name, kFlags) : -1;
    if (own >= 0 || (errno != EACCES && errno != EPERM)) return own;
    // /dev/tty is the terminal of our session, which `fd` must be for it to stand in.
    if (tcgetsid(fd) != getsid(0)) {
        errno = EACCES;
        return -1;
    }
    return open("/dev/tty", kFlags);
}

Tty::Tty(int in, int out) : in_(in), out_(out) {
    // Without its signal pipe no signal could end the session (SIGTERM would be lost), and
    // without an open of its own the way out could block on a terminal that does not read:
    // where descriptors run out, there is no session (setupError()).
    if (pipe2(gSignalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        setupError_ = errno;
        return;
    }
    rawable_ = isatty(in_) && tcgetattr(in_, &saved_) == 0;
    if (isatty(out_)) {
        nonBlockingOut_ = openNonBlocking(out_);
        if (nonBlockingOut_ < 0) {
            setupError_ = errno;
            return;
        }
    }
    gIn = in_;
    gOut = nonBlockingOut_ >= 0 ? nonBlockingOut_ : out_;
    gSaved = saved_;
    std::size_t k = 0;
    for (int s : kEventSignals) install(s, onEventSignal, gPrevious[k++]);
    for (int s : kFatalSignals) install(s, onFatalSignal, gPrevious[k++]);
    for (int s : terminatingSignals()) install(s, onEventSignal, gPrevious[k++], true);
    resume();
}

Tty::~Tty() {
    if (setupError_ != 0) {
        for (int& fd : gSignalPipe) {
            if (fd >= 0) close(fd);
            fd = -1;
        }
        return;
    }
    restore();
    std::size_t k = 0;
    for (int s : kEventSignals) sigaction(s, &gPrevious[k++], nullptr);
    for (int s : kFatalSignals) sigaction(s, &gPrevious[k++], nullptr);
    for (int s : terminatingSignals()) sigaction(s, &gPrevious[k++], nullptr);
    if (nonBlockingOut_ >= 0) close(nonBlockingOut_);
    for (int& fd : gSignalPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void Tty::setSequences(std::string enter, std::string leave) {
    gRaw = 0;  // the handler must not read the buffer half written
    gRestoreLength = std::min(leave.size(), sizeof gRestore);
    std::memcpy(gRestore, leave.data(), gRestoreLength);
    gRaw = raw_;
    enter_ = std::move(enter);
    send(enter_);
}

void Tty::resume() {
    // Set again even when it was ours: a process stopped from outside (kill -STOP) finds, when
    // continued, the modes the shell put back meanwhile. Only input modes change, so nothing
    // waits for output to drain (it may never: a far end that does not read).
    if (!rawable_) return;
    const termios raw = rawMode(saved_);
    raw_ = tcsetattr(in_, TCSANOW, &raw) == 0;
    gRaw = raw_;
    send(enter_);
}

void Tty::restore() {
    // Output still queued goes out first, as far as the terminal takes it within a bound, and
    // the modes we set are undone after it; never waiting on a terminal that does not read.
    if (writeError_ == 0) {
        if (raw_) queue_.append(gRestore, gRestoreLength);
        drain(500 * pc::kMilli);
    }
    queue_.clear();
    if (raw_) tcsetattr(in_, TCSANOW, &saved_);
    raw_ = false;
    gRaw = 0;
}

int Tty::send(std::string_view bytes) {
    if (writeError_ != 0) return writeError_;
    queue_.append(bytes);
    flush();
    return writeError_;
}

void Tty::flush() {
    const int fd = nonBlockingOut_ >= 0 ? nonBlockingOut_ : out_;
    std::size_t sent = 0;
    while (sent < queue_.size()) {
        const ssize_t n = write(fd, queue_.data() + sent, queue_.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            break;
        } else {
            writeError_ = n < 0 ? errno : EIO;
            queue_.clear();
            return;
        }
    }
    queue_.erase(0, sent);
}

void Tty::drain(pc::Nanos limit) {
    const pc::Nanos end = steadyNow() + limit;
    flush();
    while (!queue_.empty() && writeError_ == 0) {
        const pc::Nanos left = end - steadyNow();
        if (left <= 0) return;
        pollfd p{nonBlockingOut_ >= 0 ? nonBlockingOut_ : out_, POLLOUT, 0};
        if (poll(&p, 1, pollMillis(left)) < 0 && errno != EINTR) return;
        flush();
    }
}

Events Tty::wait(pc::Nanos timeout) {
    Events e;
    pollfd fds[3] = {{gSignalPipe[0], POLLIN, 0},
                     {inputEnded_ ? -1 : in_, POLLIN, 0},
                     {nonBlockingOut_ >= 0 ? nonBlockingOut_ : out_, POLLOUT, 0}};
    const nfds_t count = backlogged() && writeError_ == 0 ? 3 : 2;
    if (poll(fds, count, pollMillis(timeout)) < 0 && errno != EINTR) {
        e.endOfInput = inputEnded_ = true;  // nothing left to wait on
        return e;
    }
    unsigned char sig[32];
    for (ssize_t n; (n = read(gSignalPipe[0], sig, sizeof sig)) > 0;)
        e.signals.insert(e.signals.end(), sig, sig + n);
    e.endOfInput = inputEnded_;
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
        char buf[4096];
        const ssize_t n = read(in_, buf, sizeof buf);
        if (n > 0)
            e.input.assign(buf, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            e.endOfInput = inputEnded_ = true;
    }
    if (count == 3 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) flush();
    return e;
}

Size Tty::size() const {
    winsize w{};
    if (ioctl(out_, TIOCGWINSZ, &w) != 0 && ioctl(in_, TIOCGWINSZ, &w) != 0) return {};
    return {w.ws_col, w.ws_row};
}

}  // namespace frontends::tty
