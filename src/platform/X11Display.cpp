// Kept apart from the window code: Xlib's header defines names (None, Bool, Status)
// that clash with ours.
#include "platform/X11Display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace plat {

namespace {

int displayLost(Display*) {
    // Only async-signal-safe calls: the process may be anywhere, even inside Xlib.
    static const char kLine[] = "Ferrow Nib: the connection to the display was lost\n";
    const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
    ::_exit(1);
}

} // namespace

void endOnDisplayLoss() {
    // The handler is Xlib's one for the whole process, and so also covers the
    // connection that the window system library opened for us.
    XSetIOErrorHandler(displayLost);
}

bool x11WindowSize(SDL_Window* window, int& w, int& h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    if (attributes.width <= 0 || attributes.height <= 0) return false;
    w = attributes.width;
    h = attributes.height;
    return true;
}

} // namespace plat
