#include "lang/decoration.h"

#include <array>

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

// Whether `markedUp` shows as `shown`: its characters without the backslashes of the markup,
// blanks at the end left out. Compared in place: the recorder asks at every key read, and so
// does every read of a replay.
bool showsAs(std::string_view markedUp, std::string_view shown) {
    if (!shown.empty() && shown.back() == ' ') return false;
    std::size_t at = 0;
    for (const char c : markedUp) {
        if (c == '\\') continue;
        if (at < shown.size()) {
            if (c != shown[at++]) return false;
        } else if (c != ' ') {
            return false;
        }
    }
    return at == shown.size();
}

}  // namespace

bool isDecoration(std::string_view shown) {
    for (const std::string_view czech : kDecorations)
        if (showsAs(line(czech), shown)) return true;
    return false;
}

}  // namespace lang
