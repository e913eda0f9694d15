// A log replayed on the jumping clock, up to the moment where live play takes over: loading a
// save, resuming one, or undoing a step. The game runs exactly as when the log was recorded;
// nothing is shown and no time is waited until the replay has reached its end.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/keylog/key_script.h"
#include "lang/catalogue.h"
#include "pc/machine.h"
#include "pc/port.h"

namespace frontends::keylog {

// Where a replay goes: its keys, the moment it hands over (once its keys are all typed, at the
// first wait that reaches it, or at the first wait for a key), and the machine's state expected
// there.
struct ReplayPlan {
    LogHeader header;
    std::vector<ScriptKey> keys;
    pc::Nanos until = 0;
    std::optional<std::uint64_t> check;
};

// The game does not come back to where the log says (edited by hand, made by another version).
// Why is a message's Czech line, said in the language of whoever is told.
struct ReplayFailed {
    std::string_view reason;
};

inline constexpr std::string_view kEndsBeforeTheSave =
    lang::messageId("hra skonci drive, nez byl zaznam ulozen");

class Replay {
  public:
    // Told, now and then while a long replay runs, how far it has come (0 to 1 of the emulated
    // time it replays), so that the player sees that it is loading.
    using Progress = std::function<void(double done)>;

    // How far a replay may go, in the machine's emulated time, so that a log that loads on one
    // machine loads on every other, however fast, and on whatever screen its time was spent
    // (waits are no measure: the unpaced screens look for a key 50,000 to 80,000 times an
    // emulated second, the logo waits 210 times). About six weeks of play; on this machine an
    // hour of the costliest screen (the death swarm) replays in about 10 s, of the logo in 0.5 s.
    // A log that ends later is refused at its first wait (one whose keys go on later, there).
    static constexpr pc::Nanos kLongestReplay = 1000 * 3600 * pc::kSecond;
    // A replay whose emulated time stands still for this many waits in a row never ends.
    static constexpr long long kStalledWaits = 1LL << 20;

    explicit Replay(const ReplayPlan& plan, Progress progress = {},
                    pc::Nanos longest = kLongestReplay);

    // One wait of the machine while replaying. Returns false once the replay has reached its end:
    // the machine is then as the log left it, and this wait and all after it are live.
    // Throws ReplayFailed.
    bool wait(pc::HostPort& port, pc::Nanos deadline, bool wakeOnKey);

    // From now on, `progress` is told how far it has come.
    void tell(Progress progress) { progress_ = std::move(progress); }

    // A replay longer than this (in real time) says that it is loading, and again as often.
    static constexpr std::chrono::milliseconds kProgressEvery{250};

  private:
    const ReplayPlan& plan_;
    Progress progress_;
    pc::Nanos longest_;
    std::size_t next_ = 0;
    long long waits_ = 0;
    long long stalled_ = 0;  // waits in a row at one moment
    pc::Nanos lastMoment_ = -1;
    std::chrono::steady_clock::time_point lastTold_ = std::chrono::steady_clock::now();
};

// Whether a replay that has reached the end of `from` can go on to the end of `to` and be there
// the very game that a replay of `to` from power-on gives: the same game, `from`'s keys the first
// of `to`'s, and `to`'s next key and its end no earlier than where `from` ended.
bool goesOn(const ReplayPlan& from, const ReplayPlan& to);
// The part of goesOn that is not the keys' being the same: `next`, the first key `to` has
// beyond `from`'s (none: nullptr), and `until`, where `to` ends.
bool goesOnAfter(const ReplayPlan& from, const ScriptKey* next, pc::Nanos until);

// Replays `plan` on a machine of its own, to its end, and tells what is wrong with it (empty
// when it replays to the state it promises), in the chosen language: a save given on the command
// line is checked so before a front-end opens, and a save, or a load, from inside a wait of the
// running game, whose globals are kept aside meanwhile.
std::string verifyReplay(const ReplayPlan& plan);

}  // namespace frontends::keylog
