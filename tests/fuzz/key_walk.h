// The fuzzer's player: picks each key by what the screen shows, as a curious player would.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "frontends/headless/key_script.h"

namespace pc {
struct Machine;
}

namespace fuzz {

// What the walks of one run have learnt together: which keys were tried on which screen, and
// which of them led to a death. Walks prefer untried keys and avoid deadly ones, so later games
// of a run get further than a blind walk would; the whole run stays a function of its seed.
struct WalkMemory {
    std::unordered_map<std::uint64_t, int> tried;  // (screen, key) -> times chosen
    std::unordered_map<std::uint64_t, bool> deadly;
};

class KeyWalk {
  public:
    KeyWalk(std::uint64_t seed, WalkMemory& memory) : rng_(seed), memory_(memory) {}

    // The next key for the screen `m` shows.
    frontends::ScriptKey next(const pc::Machine& m);

  private:
    struct Choice {
        std::uint64_t screen;
        std::uint8_t key;  // folded
    };

    frontends::ScriptKey onTextScreen(const pc::Machine& m);
    frontends::ScriptKey anyKey();
    std::uint8_t highlightedKey(const pc::Machine& m, std::uint64_t screen);
    void planPassword();
    void learnFromDeath();
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
    int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
    WalkMemory& memory_;
    std::vector<frontends::ScriptKey> plan_;  // keys already decided (a typed password)
    bool passwordTyped_ = false;
    bool wasDead_ = false;
    std::vector<Choice> recent_;  // the last choices on text screens, newest last
};

}  // namespace fuzz
