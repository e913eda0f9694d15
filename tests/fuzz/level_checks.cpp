/*
 * Compares the state of a running level at one key read with the copy kept from the read before,
 * and throws a Violation when the step between them breaks a rule. LevelChecks::atRead hands each
 * level's copy to follow, which fetches the live state, runs that level's check on the pair and
 * then stores the new copy. The checks also return a depth, whose maximum is kept in deepest_.
 */
#include "tests/fuzz/level_checks.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "levels/watch.h"
#include "tests/fuzz/game_checks.h"

namespace fuzz {

namespace {

// The member pointer lets one loop read the same field in two states; the name is for the message.
template <typename State>
struct Flag {
    const char* name;
    bool State::*member;
};

// Flags that only ever go from false to true while their level runs; returns how many are true.
template <typename State>
int onlyRise(const State& before, const State& after, std::initializer_list<Flag<State>> flags) {
    int risen = 0;
    for (const Flag<State>& f : flags) {
        if (before.*f.member && !(after.*f.member))
            throw Violation{std::string(f.name) + " went back from true to false"};
        // A bool adds 0 or 1: a cell with just nepru, male and mekke true gives 3.
        risen += after.*f.member;
    }
    return risen;
}

void require(bool holds, const char* what) {
    if (!holds) throw Violation{what};
}

int checkCell(const zarn::Level1State& a, const zarn::Level1State& b) {
    using S = zarn::Level1State;
    const int depth = onlyRise<S>(a, b,
                                  {{"nepru", &S::nepru},
                                   {"male", &S::male},
                                   {"mekke", &S::mekke},
                                   {"rozbresk", &S::rozbresk},
                                   {"vlhk", &S::vlhk},
                                   {"postav", &S::postav},
                                   {"mys", &S::mys}});
    // The counter may stay or rise by one between two reads: from 4, both 4 and 5 pass, while 3
    // and 6 throw.
    require(b.dvere >= a.dvere && b.dvere <= a.dvere + 1 && b.dvere <= 255,
            "the door counter moved by more than one closing, or past 255");
    require(!b.postav || b.vlhk, "the jug stands under a damp spot nobody found");
    // Bites only at the read where plny turns true. It is not among the flags above, so it may
    // fall back to false.
    require(a.plny || !b.plny || b.postav, "the jug filled without standing under the drip");
    require(!b.rozbresk || (b.male && b.mekke && b.nepru),
            "the insight came before the three window facts");
    return depth;
}

int checkCourtyard(const zarn::Level2State& a, const zarn::Level2State& b) {
    using S = zarn::Level2State;
    const int depth = onlyRise<S>(a, b,
                                  {{"vojaci_kaput", &S::vojaci_kaput},
                                   {"zhoubovany", &S::zhoubovany},
                                   {"retez_ma", &S::retez_ma},
                                   {"vezen", &S::vezen},
                                   {"hodil", &S::hodil},
                                   {"usi", &S::usi},
                                   {"ptalse_retez", &S::ptalse_retez},
                                   {"ptalse_fousy", &S::ptalse_fousy},
                                   {"prozkoumal_studnu", &S::prozkoumal_studnu}});
    // A coin and mushrooms can be had twice over; the one flail cannot.
    require(!(b.remdih_lezi && b.remdih_ma), "the flail lies on the ground and is carried");
    return depth;
}

int checkBand(const zarn::stav_tlupy& a, const zarn::stav_tlupy& b) {
    using S = zarn::stav_tlupy;
    // The number of true flags is dropped here; this level's depth is the count of hotovy.
    onlyRise<S>(a, b,
                {{"rozpozn", &S::rozpozn},
                 {"sacovani", &S::sacovani},
                 {"rekl_o_m", &S::rekl_o_m},
                 {"chyba_matrix", &S::chyba_matrix},
                 {"kniha", &S::kniha},
                 {"houby", &S::houby},
                 {"zkontr_vtip", &S::zkontr_vtip},
                 {"reset_", &S::reset_},
                 {"cmagie", &S::cmagie}});
    // Bits set before and clear now. The count below would miss a swap: from 0011 to 0101 it stays
    // 2, yet one bit was lost.
    require((a.hotovy & ~b.hotovy).none(), "a robber came back from hotovy");
    require(b.hotovy.count() <= a.hotovy.count() + 1, "two robbers put out in one deal");
    require(b.hotovy.none() || b.sacovani, "a robber put out before the search was announced");
    return static_cast<int>(b.hotovy.count());
}

// Compares the state of the running level `State` (if it runs) with the last one seen.
template <typename State, typename Check>
void follow(std::optional<State>& last, Check check, int& deepest) {
    const State* now = zarn::Watched<State>::current;
    if (!now) {
        // Dropping the copy lets a level be played anew, with its flags false again, without that
        // counting as a fall.
        last.reset();
        return;
    }
    // A level's first read has no copy to go by, so it is compared with a default-built State. A
    // check that throws leaves deepest and last as they were.
    deepest = std::max(deepest, check(last.value_or(State{}), *now));
    last = *now;
}

}  // namespace

bool LevelChecks::aLevelRuns() {
    return zarn::Watched<zarn::Level1State>::current || zarn::Watched<zarn::Level2State>::current ||
           zarn::Watched<zarn::stav_tlupy>::current;
}

void LevelChecks::atRead() {
    follow(cell_, checkCell, deepest_[1]);
    follow(courtyard_, checkCourtyard, deepest_[2]);
    follow(band_, checkBand, deepest_[3]);
}

}  // namespace fuzz
