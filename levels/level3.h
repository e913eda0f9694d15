// Level 3, the robber band: the robbers, their names and the state the level shares with a deal.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

namespace zarn {

enum class lupic { sef, barvohluchy, kontrolor, programator, filozof, mrzout };

inline constexpr std::size_t POCET_LUPICU = 6;

// The display names, by the ordinal of lupic.
inline constexpr std::array<std::string_view, POCET_LUPICU> lup_jm = {
    "Velky Sef",        "Barvohluchy Jim", "Tom \"Kontrolor Humoru\"",
    "Programator Pete", "Filozof Zak",     "Mrzout Ken",
};

constexpr std::size_t poradi(lupic l) {
    return static_cast<std::size_t>(l);
}

// Everything level 3 knows while it runs; it starts afresh at every start of the level.
struct stav_tlupy {
    bool rozpozn = false;       // the band has been looked over: the roll call replaces the band
    bool rekl_na_h = false;     // Ken has just said that everything is "na houby"
    bool sacovani = false;      // the boss has announced the search
    bool rekl_o_m = false;      // Jim has told of his magic
    bool chyba_matrix = false;  // the items held
    bool kniha = false;
    bool houby = false;
    bool zkontr_vtip = false;
    bool reset_ = false;
    bool cmagie = false;
    std::bitset<POCET_LUPICU> hotovy;  // the robbers put out, by ordinal

    bool operator==(const stav_tlupy&) const = default;
};

// Level 3. Follows the level contract: clears vyhral, plays until mrtvy or vyhral.
void level3();

}  // namespace zarn
