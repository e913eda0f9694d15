// The opening titles and the palette rotation.
#pragma once

namespace zarn {

void intro();
void tesavorlin_logo();
void uvadi_zarn2();
// Rotates palette entries 1-255 one place up per pass until a key (consumed). zpomaleni: 0 = one
// pass per retrace, > 0 = that many ms before each pass, < 0 = no wait.
void cykliPal(int zpomaleni);

}  // namespace zarn
