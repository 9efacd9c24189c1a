// Kept apart from the window code: Xlib's header defines names (None, Bool, Status)
// that clash with ours.
#include "platform/X11Display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/glx.h>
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

namespace {

int (*errorsBefore)(Display*, XErrorEvent*) = nullptr;
int shmRequests = -1;

// A picture put onto a window that has just become smaller than the back buffer the
// renderer knows is refused by the server; that costs one picture (the size event that
// follows shows the window whole), never the game.
int refusedPicture(Display* display, XErrorEvent* e) {
    constexpr int kPutImage = 72;
    if (e->error_code == BadValue && (e->request_code == kPutImage || e->request_code == shmRequests))
        return 0;
    return errorsBefore ? errorsBefore(display, e) : 0;
}

} // namespace

bool glxCanShowPart(GlxDrawable& out) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return false;
    out.display = display;
    out.drawable = drawable;
    if (shmRequests < 0) {
        int event = 0, error = 0;
        if (!XQueryExtension(display, "MIT-SHM", &shmRequests, &event, &error)) shmRequests = 0;
        errorsBefore = XSetErrorHandler(refusedPicture);
    }
    return true;
}

void glxShowPart(const GlxDrawable& d, int x, int y, int w, int h) {
    if (d.display && d.drawable && w > 0 && h > 0)
        glXCopySubBufferMESA(static_cast<Display*>(d.display), d.drawable, x, y, w, h);
}

GlDriverPreload::~GlDriverPreload() {
    release();
}

void GlDriverPreload::start() {
    load_.start([this] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        // Asking for the screen's configurations makes GLX load the driver for it.
        int count = 0;
        if (GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count)) XFree(configs);
        display_ = display;
    });
}

void GlDriverPreload::wait() {
    load_.wait();
}

void GlDriverPreload::release() {
    wait();
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    display_ = nullptr;
}

} // namespace plat
