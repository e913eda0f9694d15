// The bytes a terminal sends for keys, as the keys the game reads: a character, or 0 and the
// key's scan code. Knows the sequences of xterm, VTE, tmux, screen, rxvt and the Linux console.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"

namespace frontends::tty {

struct Key {
    std::vector<std::uint8_t> bytes;  // what ReadKey returns, one call a byte
    bool ctrlBreak = false;           // Ctrl-C
    bool suspend = false;             // Ctrl-Z: the player wants the shell for a while
    bool deviceAttributes = false;    // no key: the terminal's answer to "ESC [ c"
};

// What the bytes 128-255 of an 8-bit character set stand for in Unicode (0: no character).
using EightBitSet = std::array<char32_t, 128>;

class KeyDecoder {
  public:
    // How long an Esc waits for the next byte of a sequence before it counts as the Esc key: on
    // a terminal of this machine, a sequence's bytes come together.
    static constexpr pc::Nanos kEscTimeout = 20 * pc::kMilli;
    // A terminal's answer that has begun ("ESC [ ?", "ESC P"...) is no key: it waits this long
    // for its next byte, whatever the Esc timeout, so that none of it is ever typed.
    static constexpr pc::Nanos kAnswerTimeout = pc::kSecond;

    void setEscTimeout(pc::Nanos t) { escTimeout_ = t; }
    pc::Nanos escTimeout() const { return escTimeout_; }
    // While the terminal owes us an answer, an Esc (or "ESC [") that came alone may be the
    // answer's first packet: it waits for the rest as long as for a key over a network. The
    // answer itself, when it comes, tells the two apart, so a typed Esc is late only until then.
    void setAnswerExpected(bool expected) { answerExpected_ = expected; }
    // The terminal's characters come one byte each in `set` (the locale's 8-bit character set)
    // instead of in UTF-8: bytes 128-159 are then its 8-bit controls, the others characters.
    void setEightBit(const EightBitSet& set) { eightBit_ = set; }

    // Takes bytes that arrived at `now` and returns the keys they complete.
    std::vector<Key> feed(std::string_view bytes, pc::Nanos now);
    // The keys that a sequence left unfinished at `now` stands for, once its time is up (and
    // at the end of input, with now = kForever).
    std::vector<Key> expire(pc::Nanos now);
    // When expire() has something to do; kForever when nothing is pending.
    pc::Nanos deadline() const;

  private:
    void decode(std::vector<Key>& out, bool final);
    // Length of a complete sequence at the front of pending_, 0 if it is not complete yet.
    std::size_t sequenceLength() const;
    void sequenceKey(std::string_view seq, std::vector<Key>& out) const;
    void plainByte(std::vector<Key>& out);

    std::string pending_;
    pc::Nanos lastByteAt_ = 0;
    pc::Nanos escTimeout_ = kEscTimeout;
    bool answerExpected_ = false;
    std::optional<EightBitSet> eightBit_;
};

}  // namespace frontends::tty
