// The whole game as a player who knows the way plays it, from the logo to "konec".
#pragma once

#include <string>

#include "scene_keys.h"

namespace whole_game {

// Each answer's key wait is taken with a key that means nothing where the scene is drawn again.
inline const std::string kPrison = "om-ov-or-sv-bo-kl-bv-bu-";
inline const std::string kCourtyardEntry = "-";
inline const std::string kCourtyard = "vb.R.up.sn.St.vd.uS.vp.Vv.uv.mh.t.hs.sh.sr.b.";
inline const std::string kBandOpening = "xx";
inline const std::string kBand = "TRxSPxKJxKHxJMHxxxxxSMMxxxxPMRxxTMCxxZMVxxxKMKx";
inline const std::string kBandWin = "x";  // the win text

// From the first scene screen of level `n` (1 to 3) to the end of the game.
inline std::string fromLevel(int n) {
    const std::string band = kBandOpening + kBand + kBandWin;
    const std::string end = scene_keys::matrixRain + scene_keys::outro;
    if (n == 3) return band + end;
    const std::string courtyard = kCourtyardEntry + kCourtyard + scene_keys::mezilev2;
    if (n == 2) return courtyard + band + end;
    return kPrison + scene_keys::mezilev1 + courtyard + band + end;
}

// Started with `n`'s password (1: with none) and played to the end.
inline std::string startingAt(int n) {
    return scene_keys::startAtLevel(n) + fromLevel(n);
}

}  // namespace whole_game
