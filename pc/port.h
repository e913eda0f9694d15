// The port between the emulated PC and the front-end that drives it, as two short lists.
//
// What the machine asks of its front-end is pc::Host (host.h): "let time run to this deadline,
// delivering input meanwhile" and "the game takes a key". What a front-end may do to the machine
// is the list below; a front-end writes nothing else of Machine. A front-end's input is handed a
// Port, which offers these calls and the machine read-only, and a host (at waitUntil) a HostPort,
// which adds moving time: so the compiler holds that line. It reads the screen through a
// `const Machine&`: the renderer (render/picture.h) and the screen rows as text
// (frontends/common/screen_text.h).
#pragma once

#include <cstdint>
#include <span>

#include "pc/clock.h"

namespace pc {

struct Machine;

// The BIOS keyboard buffer: 16 words, of which one stays free, so 15 keys wait at most.
inline constexpr int kKeyBufferKeys = 15;

// A key with a character code was typed (what ReadKey returns for it), queued behind the keys the
// game has not read yet. With kKeyBufferKeys keys waiting the buffer is full and the key is lost,
// as on the PC (whose BIOS beeps): returns false then.
bool typeKey(Machine& m, std::uint8_t character);
// A key without one (an arrow, a function key): ReadKey returns 0, then `scanCode`. One key of the
// buffer, lost as typeKey's when it is full.
bool typeExtendedKey(Machine& m, std::uint8_t scanCode);
// The keys of `bytes` as ReadKey returns them (a character, or 0 and a scan code), each typed in
// turn as above; returns false when one was lost. A run of text is as many keys as characters.
bool typeKeys(Machine& m, std::span<const std::uint8_t> bytes);

// Ctrl-Break was pressed: the game's next key read or poll ends the program (exit status 255).
void pressBreak(Machine& m);

// Whether a key or Ctrl-Break waits for the game: a wait on a key may end.
bool inputWaiting(const Machine& m);

// Emulated time runs on to `t`; it never runs back, so an earlier `t` changes nothing. Only the
// host inside Host::waitUntil moves time this way (HostPort::runTo) (the machine's own work moves
// it by its cost).
void runTo(Machine& m, Nanos t);

// The device the game's output goes to failed with `err` (an errno): the game's next I/O check
// ends the program with the matching run-time error. The first failure stays.
void failDevice(Machine& m, int err);

// The calls above on one machine, and the machine to read: what a front-end's input is given.
// Moving time (runTo) is the host's alone, so it is not here.
class Port {
  public:
    explicit Port(Machine& m) : m_(m) {}
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    bool typeKey(std::uint8_t character) const { return pc::typeKey(m_, character); }
    bool typeExtendedKey(std::uint8_t scanCode) const { return pc::typeExtendedKey(m_, scanCode); }
    bool typeKeys(std::span<const std::uint8_t> bytes) const { return pc::typeKeys(m_, bytes); }
    void pressBreak() const { pc::pressBreak(m_); }
    bool inputWaiting() const { return pc::inputWaiting(m_); }
    void failDevice(int err) const { pc::failDevice(m_, err); }
    const Machine& machine() const { return m_; }

  protected:
    Machine& m_;
};

// What a host is given at the machine's waiting point (host.h): the port, and moving time.
class HostPort : public Port {
  public:
    using Port::Port;
    void runTo(Nanos t) const { pc::runTo(m_, t); }
};

}  // namespace pc
