// A window of another X client that takes the focus, as when the player clicks
// elsewhere. Kept apart from the game's headers: Xlib's macros clash with them.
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
