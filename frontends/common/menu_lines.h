// The menu as numbered lines, for plain mode and the page's live text: the page's title, each
// line with its number and chord (the chosen one marked), and the keys that work.
#pragma once

#include <string>

#include "frontends/common/menu.h"

namespace frontends::menu {

// The whole page, each line ending in '\n'.
std::string asLines(const View& v);
// Only the line now chosen, for a move that changed nothing else.
std::string chosenLine(const View& v);
// Whether `b` is `a` with only another line chosen.
bool sameLines(const View& a, const View& b);

}  // namespace frontends::menu
