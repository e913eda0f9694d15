// The level-end screens, each ending on the next level's password.
#pragma once

namespace zarn {

void mezilev1();
void mezilev2();

}  // namespace zarn
