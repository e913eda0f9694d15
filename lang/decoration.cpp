#include "lang/decoration.h"

#include <array>
#include <string>

#include "lang/catalogue.h"

namespace lang {

namespace {

// Marks a line of the game as decoration, for the extraction of the catalogues' template.
constexpr std::string_view decoration(std::string_view czech) {
    return czech;
}

constexpr std::array kDecorations = {
    decoration("Objevil se napis "
               "\\P\\r\\o\\g\\r\\a\\m\\ \\p\\r\\o\\v\\e\\d\\l\\ \\n\\e\\p\\l\\a\\t\\n\\o\\u\\ "
               "\\o\\p\\e\\r\\a\\c\\i\\ \\a\\ \\b\\u\\d\\e\\ \\u\\k\\o\\n\\c\\e\\n\\."),
    decoration("\\T\\a\\k\\ \\m\\o\\c bys chtel byt nekde uplne jinde! Kdekoli, jen ne tady."),
    decoration("\\takhle \\bile \\vysvicena. Po stisknuti odpovidajici klavesy"),
    decoration("Opusteni hry se realizuje stisknutim klavesy \\q nebo \\e\\s\\c"),
};

// A marked-up line as the screen shows it.
std::string shownForm(std::string_view markedUp) {
    std::string shown;
    for (const char c : markedUp)
        if (c != '\\') shown += c;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

}  // namespace

bool isDecoration(std::string_view shown) {
    for (const std::string_view czech : kDecorations)
        if (shownForm(line(czech)) == shown) return true;
    return false;
}

}  // namespace lang
