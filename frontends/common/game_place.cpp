/*
 * Reads the level and the death flag straight from the game's globals, and names the place after
 * the first screen row that is not blank, with a fixed word when there is none.
 */
#include "frontends/common/game_place.h"

#include <sstream>

#include "frontends/common/screen_text.h"
#include "game/globals.h"
#include "lang/catalogue.h"

namespace frontends {

namespace {

constexpr int kLastLevel = 3;
constexpr std::size_t kLongestPlace = 48;

}  // namespace

int levelNow() {
    return zarn::pozice >= 1 && zarn::pozice <= kLastLevel ? zarn::pozice : 0;
}

bool deathNow() {
    return zarn::mrtvy;
}

std::string placeOf(const pc::Machine& m) {
    std::istringstream rows(screenRows(m));
    for (std::string row; std::getline(rows, row);) {
        std::string plain;
        // A backslash is dropped and the character after it kept as it is; one that ends a row
        // stays.
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] == '\\' && i + 1 < row.size()) ++i;
            plain += row[i];
        }
        const std::size_t first = plain.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        plain = plain.substr(first, plain.find_last_not_of(' ') - first + 1);
        // A line of 60 bytes becomes its first 45 and three dots, 48 in all.
        if (plain.size() > kLongestPlace) plain = plain.substr(0, kLongestPlace - 3) + "...";
        return plain;
    }
    return std::string(lang::line("obrazek"));
}

}  // namespace frontends
