#pragma once

namespace zarn {

// What the prisoner has found out and done so far; it lives only while the level runs.
struct Level1State {
    bool nepru = false;     // the window was found opaque
    bool male = false;      // the window was found too small
    bool mekke = false;     // the bars were found soft
    bool rozbresk = false;  // the insight has come
    bool vlhk = false;      // the damp spot on the ceiling was found
    bool postav = false;    // the jug stands under the damp spot
    bool plny = false;      // the jug is full of dripped water
    bool mys = false;       // the mouse hole was found
    int dvere = 1;          // one more than the number of door closings, at most 255

    bool operator==(const Level1State&) const = default;
};

// Level 1, the prison cell. Follows the level contract: clears vyhral, plays until mrtvy or
// vyhral. Its state is published through Watched<Level1State> while it runs.
void level1();

}  // namespace zarn
