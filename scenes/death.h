// The death screen.
#pragma once

namespace zarn {

void deathro();

}  // namespace zarn
