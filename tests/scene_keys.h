// The keys each cut-scene waits for, so that scripted games can step over the scenes and reach
// the part they test. Whoever changes a scene's key waits changes them here.
#pragma once

#include <string>

namespace scene_keys {

// A key wait takes any key; Enter is the one that means nothing on a scene screen.
inline std::string enters(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{Enter}";
    return keys;
}

inline const std::string intro = enters(2);     // the logo, the title screen
inline const std::string story = enters(6);     // the story screens, the tunnel, the arrival line
inline const std::string mezilev1 = enters(2);  // the crash box, the password of level 2
inline const std::string mezilev2 = enters(3);  // the caption, the picture, the password of level 3
inline const std::string matrixRain = enters(1);    // the rain
inline const std::string memoryNoise = enters(1);   // the noise picture
inline const std::string deathScreen = enters(1);   // the swarm
inline const std::string outro = "d" + enters(10);  // the door, the story, the symbols, "konec"

// From the start of the program to the first scene screen of level `n` (1 to 3).
inline std::string startAtLevel(int n) {
    if (n == 2) return intro + "kolotoc{Enter}";
    if (n == 3) return intro + "lopata{Enter}";
    return intro + "{Enter}" + story;
}

}  // namespace scene_keys
