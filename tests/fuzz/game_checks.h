// What must hold in every game, whatever keys it gets: checked at every key read and every wait.
#pragma once

#include <string>

#include "pc/clock.h"
#include "tests/fuzz/level_checks.h"

namespace pc {
struct Machine;
}

namespace fuzz {

// A broken invariant: ends the game being fuzzed (thrown through the game to the runner).
struct Violation {
    std::string what;
};

class GameChecks {
  public:
    // The longest stretch of emulated time the game may run without reading a key (the walk's
    // late keys come well within it): longer means it loops without reading.
    static constexpr pc::Nanos kMaxBetweenReads = 3 * 60 * pc::kSecond;

    // At every wait of the machine: the game still reads keys.
    void atWait(const pc::Machine& m) const;
    // At every key read, with the delay the key was typed after (0 when it came at once).
    void atRead(const pc::Machine& m, pc::Nanos keyDelay);
    // When the game has ended with `status`.
    static void atEnd(int status, bool outOfKeys, bool breakTyped);

    // The longest stretch between two reads that the game spent on its own, not waiting.
    pc::Nanos longestGap() const { return longestGap_; }
    const LevelChecks& levels() const { return levels_; }

  private:
    void checkBackslashes(const pc::Machine& m) const;

    LevelChecks levels_;
    pc::Nanos lastRead_ = 0;
    pc::Nanos longestGap_ = 0;
};

}  // namespace fuzz
