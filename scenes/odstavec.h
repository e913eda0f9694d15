// A paragraph of the story screens.
#pragma once

#include <initializer_list>
#include <string_view>

namespace zarn {

// Prints the marked-up lines with pis, then waits for a key (the last line is a pisr).
void odstavec(std::initializer_list<std::string_view> radky);

}  // namespace zarn
