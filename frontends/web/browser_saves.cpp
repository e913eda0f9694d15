#include "frontends/web/browser_saves.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "lang/catalogue.h"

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
    const std::string said =
        kept ? kept.get() : "!" + lang::message("prohlizec zadne pozice neuchova");
    if (said.empty() || said[0] != '!')
        return lang::message("v prohlizeci, a ke stazeni jako %s", {said});
    error = lang::message("nelze ulozit: %s", {said.substr(1)});
    return {};
}

keylog::LoadedLog BrowserSaves::loadQuick() {
    const Owned text(quickSave(), &std::free);
    if (!text) return {{}, lang::message("v tomto prohlizeci zatim neni rychla pozice"), "", 0};
    return keylog::parseLog(text.get(), lang::message("rychla pozice v prohlizeci"), true);
}

}  // namespace frontends::web
