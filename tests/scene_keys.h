// The keys each cut-scene waits for, so that scripted games can step over the scenes and reach
// the part they test. Whoever changes a scene's key waits changes them here.
#pragma once

#include <string>

namespace scene_keys {

inline const std::string intro = "";        // the logo, the title screen
inline const std::string story = "";        // the story screens, the tunnel, the arrival line
inline const std::string mezilev1 = "";     // the crash box, the password of level 2
inline const std::string mezilev2 = "";     // the caption, the picture, the password of level 3
inline const std::string matrixRain = "";   // the rain
inline const std::string memoryNoise = "";  // the noise picture
inline const std::string deathScreen = "";  // the swarm
inline const std::string outro = "";        // the door, the story, the symbols, "konec"

// From the start of the program to the first scene screen of level `n` (1 to 3).
inline std::string startAtLevel(int n) {
    if (n == 2) return intro + "kolotoc{Enter}";
    if (n == 3) return intro + "lopata{Enter}";
    return intro + "{Enter}" + story;
}

}  // namespace scene_keys
