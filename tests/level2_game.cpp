/*
 * Builds key scripts for level 2, plays them from the level's start and picks out of the recording
 * what a test compares. chainTo joins the first steps of kChain, and deaths puts a deadly action
 * after such a prefix where one is needed. play records one game, in which entry and stateAfter
 * find their read by its place relative to the script. answerRows works on the text of a single
 * screen.
 */
#include "level2_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scene_keys.h"

namespace zarn {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Level2State. With only mince and usi set it writes "{ mince usi }".
void PrintTo(const Level2State& s, std::ostream* os) {
    const std::pair<const char*, bool> flags[] = {
        {"houby_nasel", s.houby_nasel},
        {"remdih_lezi", s.remdih_lezi},
        {"remdih_ma", s.remdih_ma},
        {"houby_ma", s.houby_ma},
        {"vojaci_kaput", s.vojaci_kaput},
        {"zhoubovany", s.zhoubovany},
        {"retez_ma", s.retez_ma},
        {"vvs", s.vvs},
        {"vezen", s.vezen},
        {"hodil", s.hodil},
        {"mince", s.mince},
        {"usi", s.usi},
        {"mince_trava", s.mince_trava},
        {"ptalse_retez", s.ptalse_retez},
        {"ptalse_fousy", s.ptalse_fousy},
        {"prozkoumal_studnu", s.prozkoumal_studnu},
    };
    *os << "{";
    for (const auto& [name, set] : flags)
        if (set) *os << " " << name;
    *os << " }";
}

}  // namespace zarn

namespace level2_game {

// Step n stands at index n - 1. A step put in or taken out shifts the numbers passed to chainTo,
// here and in the tests.
const std::vector<Step> kChain = {
    {"soldiers: taunt", "vb."},
    {"take the flail", "R."},
    {"well: examine", "up."},
    {"jester: the chain?", "sn."},
    {"jester: the flail for the chain", "St."},
    {"soldiers: battle cry", "vd."},
    {"well: lower the bucket", "uS."},
    {"soldiers: let me out", "vp."},
    {"soldiers: I am the prisoner", "Vv."},
    {"well: pull the bucket up", "uv."},
    {"coin: toss", "mh."},
    {"search the grass", "t."},
    {"mushrooms: pick up", "hs."},
    {"jester: the mushrooms", "sh."},
    {"jester: a joke", "sr."},
    {"the gate", "b."},
};

// chainTo(2) gives "vb.R."; above 16, at() throws.
std::string chainTo(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += kChain.at(i).keys;
    return keys;
}

const std::vector<Death>& deaths() {
    // Addled jester, no earplugs: the chain without the battle cry.
    static const std::string addled = chainTo(5) + "uS.vp.Vv.uv.mh.t.hs.sh.";
    static const std::vector<Death> all = {
        {"eating the mushrooms", chainTo(12) + "hn.", 1,
         "V psychedelickem zhoubovanem stavu jsi spadl do studny a utopil se. No jo."},
        {"leaning into the well", "un.", 3, ""},
        {"the addled jester's jokes", addled + "sr.", 4, ""},
        {"mushrooms for the soldiers", chainTo(13) + "vh.", 5, ""},
        {"the battle cry without the chain", "vd.", 1,
         "Vojak si povzdychl, pozdvihl halapartnu, jeden nedbaly svih a je po tobe."},
        {"attacking with the flail", chainTo(2) + "vz.", 2,
         "oko-ruka-remdih rozsekali te mecem na maderu."},
    };
    return all;
}

Game play(std::string_view script, std::string_view after) {
    return testing_support::record<zarn::Level2State>(scene_keys::startAtLevel(2) + kWait,
                                                      std::string(script) + std::string(after));
}

const std::string& entry(const Game& g) {
    return g.reads.at(g.before - 1).screen;
}

zarn::Level2State stateAfter(std::string_view script) {
    // A digit names nothing on the scene screen: its read shows the state the script left.
    const Game g = play(std::string(script) + "0");
    // Reads count from 0, so the index after the script's last key belongs to the added digit.
    const std::optional<zarn::Level2State>& s = g.at(testing_support::readsOf(script)).state;
    EXPECT_TRUE(s.has_value()) << script;
    // EXPECT_TRUE does not stop the function, so a missing state becomes a default one here.
    return s.value_or(zarn::Level2State{});
}

std::vector<std::string> answerRows(const std::string& screen) {
    const std::vector<std::string> r = testing_support::rowsOf(screen);
    auto empty = std::find(r.rbegin(), r.rend(), "");
    // base() points one past the empty row that was found: {"A", "m", "", "x"} gives {"x"}.
    // Without an empty row only the heading is skipped, which needs at least one row.
    auto first = empty == r.rend() ? r.begin() + 1 : empty.base();
    return {first, r.end()};
}

}  // namespace level2_game
