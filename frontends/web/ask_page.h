// The program's questions to the page's scripts, answered in text.
#pragma once

#include <optional>
#include <string>

namespace frontends::web {

// Module[what](a, b), a function of the page's scripts (web/saves.js, web/page.js), with text
// arguments: its text answer, or none where it answers null. The answer comes over the heap, not
// through ccall's strings, which go onto the program's stack, where a log of a megabyte would not
// fit.
std::optional<std::string> askPage(const char* what, const std::string& a = {},
                                   const std::string& b = {});

}  // namespace frontends::web
