// The window from zarn2's side: the module with the window and SDL, loaded only when the window
// runs, from beside zarn2 (the build folder) or from where it is installed.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/common/run_game.h"
#include "frontends/frontends.h"
#include "frontends/window/window.h"

namespace frontends {

bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int runWindow(const Options& o) {
    std::error_code ec;
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string why = "cannot find the window module";
    for (const std::filesystem::path& module :
         {bin.parent_path() / "zarn2-window.so",
          bin.parent_path() / ZARN2_WINDOW_MODULE_FROM_BIN / "zarn2-window.so"}) {
        if (ec || !std::filesystem::exists(module)) continue;
        // Never closed: SDL's libraries stay until the process ends.
        void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!loaded) {
            why = dlerror();
            break;
        }
        using Main = int (*)(const Options&);
        if (auto main = reinterpret_cast<Main>(dlsym(loaded, kWindowMainSymbol))) return main(o);
        why = dlerror();
        break;
    }
    return cannotStart("cannot open the window: " + why);
}

}  // namespace frontends
