#include "frontends/web/ask_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace frontends::web {

namespace {

// clang-format off
// Module[what](a, b)'s text answer as a new string on the heap, which the caller frees, or null
// when it answers none.
EM_JS(char*, callPage, (const char* what, const char* a, const char* b), {
    const said = Module[UTF8ToString(what)](UTF8ToString(a), UTF8ToString(b));
    if (said === null || said === undefined) return 0;
    const size = lengthBytesUTF8(said) + 1;
    const at = _malloc(size);
    stringToUTF8(said, at, size);
    return at;
});
// clang-format on

}  // namespace

std::optional<std::string> askPage(const char* what, const std::string& a, const std::string& b) {
    const std::unique_ptr<char, decltype(&std::free)> said(callPage(what, a.c_str(), b.c_str()),
                                                           &std::free);
    if (!said) return std::nullopt;
    return std::string(said.get());
}

}  // namespace frontends::web
