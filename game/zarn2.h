// The main program and the level dispatcher.
#pragma once

namespace zarn {

// Plays level `lev` (1 to 3); any other value does nothing.
void level(int lev);

// The whole program as DOS starts it: the units' initialisation, then the main program.
// Every global starts afresh, so one process can play game after game.
void zarn2();

}  // namespace zarn
