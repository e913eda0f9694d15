// Where the player is, as the menu, the slots and the notices name it: the level being played,
// whether the death screen is up, and the screen's heading. Read only; the game never hears of it.
#pragma once

#include <string>

namespace pc {
struct Machine;
}

namespace frontends {

// The level being played, 1 to 3; 0 on the titles and after the last level.
int levelNow();
// The player has died: the screen is the fatal answer or the death screen.
bool deathNow();
// The screen's heading or first line, without its highlights; a picture's word on a graphic
// screen ("obrazek" where it has none).
std::string placeOf(const pc::Machine& m);

}  // namespace frontends
