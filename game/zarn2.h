// The main program and the level dispatcher.
#pragma once

#include <memory>

namespace zarn {

// Plays level `lev` (1 to 3); any other value does nothing.
void level(int lev);

// The whole program as DOS starts it: the units' initialisation, then the main program.
// Every global starts afresh, so one process can play game after game.
void zarn2();

// Keeps the globals of the game under way aside while another game plays in the same process
// (from inside one of its waits: a log replayed to prove that it loads), and gives them back
// when that game is done.
class GlobalsAside {
  public:
    GlobalsAside();
    ~GlobalsAside();
    GlobalsAside(const GlobalsAside&) = delete;
    GlobalsAside& operator=(const GlobalsAside&) = delete;

  private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace zarn
