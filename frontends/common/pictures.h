// What a graphic screen shows, told in a few words: the pictures are recognised by what stays put
// while they are shown (their palette's colours, the pixels their formulas draw, their words).
#pragma once

#include <string>

namespace pc {
struct Machine;
}

namespace frontends {

// The picture on the 320x200 screen in a short sentence in the chosen language, and then the
// `words` the BIOS wrote over it (a word written on every row is told once).
std::string tellPicture(const pc::Machine& m, const std::string& words);

}  // namespace frontends
