// What a whole game shows at each key read, as lines that a later build must reproduce exactly:
// the faithful test's record (docs/FAITHFUL.md, tests/faithful/README.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace faithful {

struct Record {
    // One line per key read, "read N t=NS mode=13h text=H gfx=H dac=H cursor=C,R,S,E rand=R",
    // then "exit S t=NS" (or "out of keys t=NS").
    std::string reads;
    std::string transcript;  // the headless player's --transcript
};

// Plays `keys` (the --keys language) as the headless player does, with an optional --seed.
Record record(std::string_view keys, std::optional<std::uint32_t> seed = std::nullopt);

// A short check of a text, for the runs that keep one line per game.
std::string checkOf(std::string_view text);

}  // namespace faithful
