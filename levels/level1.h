#pragma once

namespace zarn {

// Level 1. Follows the level contract: clears vyhral, plays until mrtvy or vyhral.
void level1();

}  // namespace zarn
