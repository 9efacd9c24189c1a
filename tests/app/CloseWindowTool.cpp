// Asks a top-level window to close the way a window manager does (WM_DELETE_WINDOW),
// for end-to-end runs on a bare X server. Usage: close_window_tool <title part>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The window's title: the old property, or the UTF-8 one that some windows (e.g. the
// system's message boxes) set alone.
bool nameHas(Display* dpy, Window w, const char* part) {
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        const bool match = std::strstr(name, part) != nullptr;
        XFree(name);
        return match;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom utf8Name = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (XGetWindowProperty(dpy, w, utf8Name, 0, 1024, False, XInternAtom(dpy, "UTF8_STRING", False), &type,
                           &format, &count, &after, &data) != Success ||
        !data)
        return false;
    const std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text.find(part) != std::string::npos;
}

Window findByName(Display* dpy, Window w, const char* part) {
    if (nameHas(dpy, w, part)) return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            found = findByName(dpy, children[i], part);
        if (children) XFree(children);
    }
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <title part>\n", argv[0]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    Window w = findByName(dpy, DefaultRootWindow(dpy), argv[1]);
    if (!w) {
        std::fprintf(stderr, "no window named like '%s'\n", argv[1]);
        XCloseDisplay(dpy);
        return 1;
    }
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return 0;
}
