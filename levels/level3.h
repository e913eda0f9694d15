#pragma once

namespace zarn {

// Level 3. Follows the level contract: clears vyhral, plays until mrtvy or vyhral.
void level3();

}  // namespace zarn
