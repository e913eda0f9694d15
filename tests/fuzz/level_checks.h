// How each level's state may move from one key read to the next.
#pragma once

#include <array>
#include <optional>

#include "levels/level1.h"
#include "levels/level2.h"
#include "levels/level3.h"

namespace fuzz {

class LevelChecks {
  public:
    // At every key read: compares the running level's state with what it was at the last read.
    void atRead();

    // Whether one of the levels is running (its scene loop, not the screens around it).
    static bool aLevelRuns();

    // How far each level got, by the flags that only rise (level 3: robbers put out), [1]-[3].
    const std::array<int, 4>& deepest() const { return deepest_; }

  private:
    std::array<int, 4> deepest_{};
    std::optional<zarn::Level1State> cell_;
    std::optional<zarn::Level2State> courtyard_;
    std::optional<zarn::stav_tlupy> band_;
};

}  // namespace fuzz
