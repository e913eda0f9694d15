#pragma once

namespace zarn {

// Level 2. Follows the level contract: clears vyhral, plays until mrtvy or vyhral.
void level2();

}  // namespace zarn
