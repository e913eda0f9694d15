// Text output and key menus: marked-up lines, headings, key waits, the cursor and the quit screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarn {

// b != 0: the normal underline cursor; b = 0: the cursor switched off.
void cursor(std::uint8_t b);
// A heading in yellow; a backslash in it is printed.
void pisz(std::string_view s);
// A marked-up line: a backslash highlights the next character and is not printed.
void pis(std::string_view s);
// pis, then a key wait.
void pisr(std::string_view s);
// Clear the screen, then pisr.
void pisrc(std::string_view s);
// The quit screen: ends the program on A, else clears the screen and returns.
void opusteni_hry();

// The key-menu convention: a scene screen, an object menu and a screen without a menu each start
// on a cleared screen under their heading...
void menuHeading(std::string_view heading);
// ...and a menu ends with an empty line, then reads its action key, folded.
char menuKey();

// A key read and folded to upper case, as every key the game compares is.
char readFoldedKey();
// A key wait: one key read, its value ignored.
void waitKey();

}  // namespace zarn
