// The BIOS video services the game calls through INT 10h.
#pragma once

#include <cstdint>

namespace pc {

// AH=00h: sets mode 03h or 13h, clears the screen, loads the mode's default palette, homes the
// cursor and gives it the mode's default shape.
void SetVideoMode(std::uint8_t mode);
// AH=01h: cursor shape from scan line `start` to `end`; bit 5 of `start` switches it off.
void SetCursorShape(std::uint8_t start, std::uint8_t end);

}  // namespace pc
