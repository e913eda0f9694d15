/*
 * Prints the lines in order, so one key releases the whole paragraph.
 */
#include "scenes/odstavec.h"

#include "game/text.h"

namespace zarn {

void odstavec(std::initializer_list<std::string_view> radky) {
    for (std::string_view radek : radky) pis(radek);
    waitKey();
}

}  // namespace zarn
