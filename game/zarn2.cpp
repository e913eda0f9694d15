/*
 * Plays one whole game: resets the globals, runs the intro, takes a password, then plays levels in
 * order until the player dies or the last one is passed, and ends with the matching scene.
 * Progress passes between these steps through globals, so a second game in the same process would
 * overwrite them. GlobalsAside guards against that by copying them when built and writing them
 * back when destroyed.
 */
#include "game/zarn2.h"

#include <string>

#include "game/globals.h"
#include "game/text.h"
#include "levels/level1.h"
#include "levels/level2.h"
#include "levels/level3.h"
#include "levels/watch.h"
#include "mcga/mcga.h"
#include "pc/crt.h"
#include "scenes/death.h"
#include "scenes/intro.h"
#include "scenes/outro.h"

namespace zarn {

bool mrtvy = false;
bool vyhral = false;
int pozice = 0;
pc::TextFile stdout;

namespace {

std::string hs;  // the typed password, cut to 10 characters

// Static initialisers run once per process, so each new game has to assign the starting values
// again.
void startAfresh() {
    mrtvy = false;
    vyhral = false;
    pozice = 0;
    stdout = pc::TextFile{};
    hs.clear();
    Original = PalType{};
    // No level of this game runs yet (one of a game set aside may).
    Watched<Level1State>::current = nullptr;
    Watched<Level2State>::current = nullptr;
    Watched<stav_tlupy>::current = nullptr;
}

void mainProgram() {
    pc::Assign(stdout, "");
    pc::Rewrite(stdout);
    intro();
    pis("Pokud ses dostal ve hre dal, zadej prislusne heslo.");
    pis("Jinak stiskni pouze \\E\\N\\T\\E\\R");
    hs = pc::ReadLn().substr(0, 10);
    pozice = 1;
    // Text matching neither password, an empty line included, leaves the start at level 1.
    for (int i = 2; i <= 3; ++i)
        if (hs == heslo[i]) pozice = i;
    mrtvy = false;
    // Any return with mrtvy false counts as passed; vyhral is not consulted. Starting at 2, two
    // passes take pozice to 4, which ends the loop.
    do {
        level(pozice);
        if (!mrtvy) ++pozice;
    } while (!(pozice > MAXLEV || mrtvy));
    if (mrtvy)
        deathro();
    else
        outro();
    pc::Close(stdout);
}

}  // namespace

void level(int lev) {
    switch (lev) {
        case 1:
            level1();
            break;
        case 2:
            level2();
            break;
        case 3:
            level3();
            break;
        default:
            break;
    }
}

void zarn2() {
    startAfresh();
    initMcga();
    mainProgram();
}

// The default initialisers do the saving, at the moment a Kept is made. The zarn:: prefix is
// needed because the bare name would mean the member itself. For the levels only pointers are
// kept, so the states they point to must outlive this object.
struct GlobalsAside::Kept {
    bool mrtvy = zarn::mrtvy;
    bool vyhral = zarn::vyhral;
    int pozice = zarn::pozice;
    pc::TextFile output = stdout;
    std::string hs = zarn::hs;
    PalType Original = zarn::Original;
    const Level1State* cell = Watched<Level1State>::current;
    const Level2State* courtyard = Watched<Level2State>::current;
    const stav_tlupy* band = Watched<stav_tlupy>::current;
};

GlobalsAside::GlobalsAside() : kept_(std::make_unique<Kept>()) {}

GlobalsAside::~GlobalsAside() {
    mrtvy = kept_->mrtvy;
    vyhral = kept_->vyhral;
    pozice = kept_->pozice;
    stdout = kept_->output;
    hs = std::move(kept_->hs);
    Original = kept_->Original;
    Watched<Level1State>::current = kept_->cell;
    Watched<Level2State>::current = kept_->courtyard;
    Watched<stav_tlupy>::current = kept_->band;
}

}  // namespace zarn
