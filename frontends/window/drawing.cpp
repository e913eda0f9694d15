#include "frontends/window/drawing.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace frontends {

Drawing chooseDrawing(const DrawingClues& c) {
    if (!c.renderDriver.empty())
        return c.renderDriver == "software" ? Drawing::OnTheCpu : Drawing::OnTheGpu;
    return c.renderNode && c.localDisplay && c.directRendering ? Drawing::OnTheGpu
                                                               : Drawing::OnTheCpu;
}

namespace {

bool hasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// X11's DISPLAY names a local server when it has no host before the colon (or "unix").
bool localX11Display(const char* display) {
    const char* colon = std::strrchr(display, ':');
    if (!colon) return false;
    const std::string host(display, colon);
    return host.empty() || host == "unix" || host.starts_with('/');  // a socket's path
}

bool xServerRendersDirectly() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int opcode = 0, event = 0, error = 0;
    const bool direct = XQueryExtension(d, "DRI3", &opcode, &event, &error) ||
                        XQueryExtension(d, "DRI2", &opcode, &event, &error);
    XCloseDisplay(d);
    return direct;
}

}  // namespace

DrawingClues lookForDrawingClues() {
    DrawingClues c;
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER")) c.renderDriver = driver;
    c.renderNode = hasRenderNode();
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 && *x11) {
        // SDL takes X11 when both are there.
        c.localDisplay = localX11Display(x11);
        c.directRendering =
            c.renderDriver.empty() && c.renderNode && c.localDisplay && xServerRendersDirectly();
    } else if (wayland && *wayland) {
        // A Wayland compositor runs on this machine and its clients render directly.
        c.localDisplay = c.directRendering = true;
    }
    return c;
}

}  // namespace frontends
