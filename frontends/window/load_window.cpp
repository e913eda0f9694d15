// The window from zarn2's side: the module with the window and SDL, loaded only when the window
// may run, from beside zarn2 (the build folder) or from where it is installed.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "frontends/front_ends.h"
#include "frontends/window/display.h"
#include "frontends/window/window.h"

namespace frontends {

namespace {

// A system where the window is a package of its own (Debian's zarn2-window) may lack it.
constexpr const char* kNotInstalled =
    "no window: its module zarn2-window.so is not installed (Debian's package zarn2-window has it)";

// The module once loaded (null: it could not be, and `why` says why).
const WindowModule* loadModule(std::string& why) {
    static const WindowModule* module = nullptr;
    static std::string failed;
    if (module || !failed.empty()) {
        why = failed;
        return module;
    }
    std::error_code ec;
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe", ec);
    failed = kNotInstalled;
    for (const std::filesystem::path& file :
         {bin.parent_path() / "zarn2-window.so",
          bin.parent_path() / ZARN2_WINDOW_MODULE_FROM_BIN / "zarn2-window.so"}) {
        if (ec || !std::filesystem::exists(file)) continue;
        // Never closed: SDL's libraries stay until the process ends.
        void* loaded = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Entry = const WindowModule* (*)();
        void* entry = loaded ? dlsym(loaded, kWindowModuleSymbol) : nullptr;
        if (entry) {
            module = reinterpret_cast<Entry>(entry)();
            failed.clear();
        } else {
            failed = std::string("cannot load the window: ") + dlerror();
        }
        break;
    }
    why = failed;
    return module;
}

}  // namespace

std::string whyNoWindowHere() {
    if (std::string nothing = whyNothingNamesADisplay(); !nothing.empty()) return nothing;
    std::string why;
    const WindowModule* module = loadModule(why);
    // A display is there and the player would have had the window: say how to get it, on the
    // way to the terminal.
    if (why == kNotInstalled) std::cerr << "zarn2: " << why << "\n";
    return module ? module->whyNoWindowHere() : why;
}

Opened openWindow(const Options& o, const StartLog& start) {
    std::string why;
    const WindowModule* module = loadModule(why);
    return module ? module->open(o, start) : Opened::cannot(why);
}

}  // namespace frontends
