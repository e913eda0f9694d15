#include "frontends/web/browser_saves.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace frontends::web {

namespace {

// clang-format off
// Keeps `text` as the quick save and offers it as a download; returns the download's name, or
// "!" and why it could not be kept (the storage full or refused), in memory the caller frees.
EM_JS(char*, keepSave, (const char* text), {
    const said = Module.keepSave(UTF8ToString(text));
    const size = lengthBytesUTF8(said) + 1;
    const at = _malloc(size);
    stringToUTF8(said, at, size);
    return at;
});
// The quick save's text in memory the caller frees, or null when there is none.
EM_JS(char*, quickSave, (), {
    const text = Module.quickSave();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
// clang-format on

using Owned = std::unique_ptr<char, decltype(&std::free)>;

}  // namespace

std::string BrowserSaves::save(const std::string& text, std::string& error) {
    const Owned kept(keepSave(text.c_str()), &std::free);
    const std::string said = kept ? kept.get() : "!the browser keeps no saves";
    if (said.empty() || said[0] != '!') return "the browser's storage, and " + said;
    error = "cannot save: " + said.substr(1);
    return {};
}

keylog::LoadedLog BrowserSaves::loadQuick() {
    const Owned text(quickSave(), &std::free);
    if (!text) return {{}, "no quick save in this browser yet", "", 0};
    return keylog::parseLog(text.get(), "the browser's quick save", true);
}

}  // namespace frontends::web
