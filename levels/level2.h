#pragma once

namespace zarn {

// The castle courtyard's whole state. It lives only while level2 runs and starts all false.
struct Level2State {
    bool houby_nasel = false;        // mushrooms grow in the grass
    bool remdih_lezi = false;        // the flail lies on the ground
    bool remdih_ma = false;          // the player carries the flail
    bool houby_ma = false;           // the player carries the mushrooms
    bool vojaci_kaput = false;       // the soldiers roll with laughter
    bool zhoubovany = false;         // the jester has eaten the mushrooms
    bool retez_ma = false;           // the player has the well chain
    bool vvs = false;                // the bucket hangs down in the well
    bool vezen = false;              // the soldiers told of the escaped prisoner
    bool hodil = false;              // the commander threw his coin into the well, bucket down
    bool mince = false;              // the player carries the coin
    bool usi = false;                // the player carries earplugs
    bool mince_trava = false;        // the coin lies in the grass
    bool ptalse_retez = false;       // the jester was asked about the well chain
    bool ptalse_fousy = false;       // the player looked at the jester's beard
    bool prozkoumal_studnu = false;  // the player examined the well

    bool operator==(const Level2State&) const = default;
};

// Level 2. Follows the level contract: clears vyhral, plays until mrtvy or vyhral.
// Its state is watched (levels/watch.h) while it runs.
void level2();

}  // namespace zarn
