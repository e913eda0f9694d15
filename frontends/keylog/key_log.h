// A person's game as the key log that replays it: what the machine's power-on needs from a log's
// header, and a check of the machine's state that a save carries to prove its replay.
#pragma once

#include <cstdint>

#include "frontends/keylog/key_script.h"
#include "pc/machine.h"

namespace frontends::keylog {

// The header that replays m's game: its DOS clock at power-on, or its fixed seed; and the
// language it is played in.
LogHeader headerOf(const pc::Machine& m);
// What the log's game was powered on with: the same clock, or the same seed.
pc::PowerOn powerOnOf(const LogHeader& h);

// What the player sees and what the game will read or draw next: the mode, video memory, palette,
// cursor, keyboard queue and the generator's seed (not the clock, which stands still at a wait
// in a replay but goes on in live play). The same in every language: the program's own text
// counts in its Czech letters.
std::uint64_t stateCheck(const pc::Machine& m);
// The screen alone, for telling whether a key changed anything.
std::uint64_t screenCheck(const pc::Machine& m);

}  // namespace frontends::keylog
