// The matrix rain and the memory noise.
#pragma once

namespace zarn {

void matrix();
void progProg();

}  // namespace zarn
