// The globals that outlive a single level.
#pragma once

#include <array>
#include <string_view>

#include "pc/dos_file.h"

namespace zarn {

inline constexpr int MAXLEV = 3;

// Level passwords: heslo[2] starts play at level 2, heslo[3] at level 3.
inline constexpr std::array<std::string_view, 4> heslo = {"", "", "kolotoc", "lopata"};

extern bool mrtvy;   // the player has died
extern bool vyhral;  // the running level has been won
extern int pozice;   // the level being played (4 once level 3 is won)
// The text channel on the DOS standard output: the only way text reaches a graphic screen.
extern pc::TextFile stdout;

}  // namespace zarn
