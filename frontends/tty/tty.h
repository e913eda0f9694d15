// The terminal a person plays in: keys read raw, output queued without ever blocking the game,
// signals turned into events, and the terminal put back exactly as it was found on every way out.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"

namespace frontends::tty {

struct Size {
    int columns = 0;
    int rows = 0;
};

struct Events {
    std::string input;        // bytes typed
    bool endOfInput = false;  // the input ended or hung up
    // SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT as they came, and the other signals
    // whose default action ends the process (SIGQUIT, SIGUSR1, SIGALRM, the real-time ones...)
    std::vector<int> signals;
};

// An open of our own of the terminal on `fd`, for writing without blocking (the O_NONBLOCK of the
// descriptor we were given is shared with the shell): by the terminal's name, or, where its owner
// is someone else (the terminal of a `su` session), as /dev/tty where it is our session's.
// -1 with errno set when neither can be opened.
int openNonBlocking(int fd);

class Tty {
  public:
    // Takes over the terminal on `in` and `out`: raw input (no echo, no line editing, Ctrl-C as
    // a byte) where `in` is a terminal, and the signals a player's session can bring. Only one
    // Tty lives at a time.
    Tty(int in, int out);
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Sleeps at most `timeout` until input, a signal or room for queued output; sends what the
    // terminal takes. Never sleeps when a signal is already waiting.
    Events wait(pc::Nanos timeout);

    // Queues `bytes` and sends what the terminal takes now. Returns 0, or the errno of a write
    // that failed (after which nothing more is sent).
    int send(std::string_view bytes);
    // Output still waiting for the terminal to take it.
    bool backlogged() const { return !queue_.empty(); }
    int writeError() const { return writeError_; }

    // `enter` sets the terminal up for us (alternate screen, cursor off...), now and after each
    // suspend; `leave` undoes it before the terminal modes return, at the end, on a suspend and
    // after a crash.
    void setSequences(std::string enter, std::string leave);

    // Puts the terminal back as it was found; send() and wait() may resume it with resume().
    // Output the terminal does not take within half a second is dropped.
    void restore();
    // Raw mode again (after the process was stopped and continued).
    void resume();

    Size size() const;

    // Why the terminal could not be taken over (an errno: no descriptors left), 0 when it was.
    // Nothing else may be used then.
    int setupError() const { return setupError_; }

  private:
    void flush();
    void drain(pc::Nanos limit);

    int in_;
    int out_;
    int nonBlockingOut_ = -1;  // our own open of the output terminal, so O_NONBLOCK is ours alone
    bool rawable_ = false;
    bool raw_ = false;
    termios saved_{};
    std::string enter_;
    std::string queue_;
    int writeError_ = 0;
    bool inputEnded_ = false;
    int setupError_ = 0;
};

}  // namespace frontends::tty
