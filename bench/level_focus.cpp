// A window of another X client that takes the focus, as when the player clicks
// elsewhere, and the X window of the game's own. Kept apart from the game's headers:
// Xlib's macros clash with them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

void* TakeFocusElsewhere() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    // The focus can only go to a window the server has mapped.
    XEvent ev;
    do
        XWindowEvent(d, w, StructureNotifyMask, &ev);
    while (ev.type != MapNotify);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XFlush(d);
    return d;
}

void GiveFocusBack(void* display) {
    if (display) XCloseDisplay(static_cast<Display*>(display));
}

unsigned long GameWindowId() {
    SDL_Window* game = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!game || !SDL_GetWindowWMInfo(game, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}
