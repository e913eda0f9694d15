// The fuzzer's player: picks each key by what the screen shows, as a curious player would.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "frontends/keylog/key_script.h"

namespace pc {
struct Machine;
}

namespace fuzz {

// What the walks of one run have learnt together: which keys were tried on which screen, and
// how often each was among the last few before a death. Walks prefer untried keys and avoid
// deadly ones, so later games of a run get further than a blind walk would; the whole run stays
// a function of its seed.
struct WalkMemory {
    std::unordered_map<std::uint64_t, int> tried;   // (screen, key) -> times chosen
    std::unordered_map<std::uint64_t, int> blamed;  // (screen, key) -> deaths soon after

    // Deadly: it was followed by a death more often than not. A key that only opens a menu in
    // which something else kills is blamed now and then, but is no deadlier for it.
    bool deadly(std::uint64_t pair) const {
        const auto b = blamed.find(pair);
        if (b == blamed.end()) return false;
        const auto t = tried.find(pair);
        return 2 * b->second > (t == tried.end() ? 0 : t->second);
    }
};

class KeyWalk {
  public:
    // `startLevel` 1-3: at the password prompt the walk always starts that level (Enter, or
    // its code), so that the walks of a run learn one level together; 0: any way, each level
    // about as often and now and then a line that matches no code.
    KeyWalk(std::uint64_t seed, WalkMemory& memory, int startLevel = 0)
        : rng_(seed), memory_(memory), startLevel_(startLevel) {}

    // The next key for the screen `m` shows.
    frontends::ScriptKey next(const pc::Machine& m);
    // The game is over: what it ended with is worth remembering.
    void gameOver() { learnFromDeath(); }

  private:
    struct Choice {
        std::uint64_t screen;
        std::uint8_t key;       // folded
        std::uint64_t heading;  // the screen's first row
        bool offered;           // the screen highlighted keys to choose from
    };

    frontends::ScriptKey onTextScreen(const pc::Machine& m);
    frontends::ScriptKey anyKey();
    static std::uint64_t screenKey(const pc::Machine& m);
    std::uint8_t highlightedKey(const pc::Machine& m, std::uint64_t screen);
    void planPassword();
    void learnFromDeath();
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
    int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

    std::mt19937_64 rng_;
    WalkMemory& memory_;
    int startLevel_;
    std::vector<frontends::ScriptKey> plan_;  // keys already decided (a typed password)
    bool passwordTyped_ = false;
    bool wasDead_ = false;
    std::vector<Choice> recent_;  // the last choices on text screens, newest last
};

}  // namespace fuzz
