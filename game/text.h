// Text output and key menus: marked-up lines, headings, key waits, the cursor and the quit screen.
// Every line is written in Czech and printed in the chosen language: the procedures that print a
// line look it up in the catalogue, once, as they print it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos_file.h"

namespace zarn {

// A line put together from looked-up parts: as it is shown in the chosen language, and as the
// program has it in Czech (which the emulated time and the check of the screen go by).
struct Composed {
    std::string text;
    std::string czech;
};

// The line in the chosen language.
std::string_view preloz(std::string_view radek);
// A line with one %s, the value put in its place: both in the chosen language.
Composed dosad(std::string_view vzor, std::string_view hodnota);
// A line between quotation marks, in the chosen language.
Composed vUvozovkach(std::string_view radek);
// A line written at the cursor as it is (a backslash is printed), in the chosen language: as
// pc::Write and pc::WriteLn write it, or through the DOS standard output `f`.
void vypis(std::string_view radek);
void vypisLn(std::string_view radek);
void vypis(pc::TextFile& f, std::string_view radek);
// A word of a graphic screen at column x of row y, written to the DOS standard output in the
// chosen language; a translation keeps the Czech word's centre.
void slovoNaStred(int x, int y, std::string_view slovo);

// b != 0: the normal underline cursor; b = 0: the cursor switched off.
void cursor(std::uint8_t b);
// A heading in yellow; a backslash in it is printed.
void pisz(std::string_view s);
void pisz(const Composed& s);
// A marked-up line: a backslash highlights the next character and is not printed.
void pis(std::string_view s);
void pis(const Composed& s);
// pis, then a key wait.
void pisr(std::string_view s);
void pisr(const Composed& s);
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
