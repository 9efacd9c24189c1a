// Kept apart from the window code: Xlib's header defines names (None, Bool, Status)
// that clash with ours.
#include "platform/X11Display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <epoxy/glx.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include "platform/System.h"

#include <algorithm>

namespace plat {

namespace {

int displayLost(Display*) {
    // The game saves what it can first: this runs on the thread whose call to the display
    // failed (the game's own, between its ticks), and the hook draws nothing and asks the
    // display nothing. Then only async-signal-safe calls: the process may be anywhere,
    // even inside Xlib.
    runDisplayLostHook();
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

void forgivePicturesRefused(Display* display) {
    if (shmRequests >= 0) return;
    int event = 0, error = 0;
    if (!XQueryExtension(display, "MIT-SHM", &shmRequests, &event, &error)) shmRequests = 0;
    errorsBefore = XSetErrorHandler(refusedPicture);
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
    forgivePicturesRefused(display);
    return true;
}

void glxShowPart(const GlxDrawable& d, int x, int y, int w, int h) {
    if (d.display && d.drawable && w > 0 && h > 0)
        glXCopySubBufferMESA(static_cast<Display*>(d.display), d.drawable, x, y, w, h);
}

struct WindowPicture::State {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    bool attached = false;

    void freeImage() {
        if (attached) XShmDetach(display, &shm);
        if (image) {
            image->data = nullptr; // the shared segment, not Xlib's to free
            XDestroyImage(image);
        }
        if (shm.shmaddr) shmdt(shm.shmaddr);
        attached = false;
        image = nullptr;
        shm = {};
    }
};

namespace {

bool attachRefused = false;
int noteAttachRefused(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

} // namespace

WindowPicture::WindowPicture() = default;

WindowPicture::~WindowPicture() {
    close();
}

bool WindowPicture::open(SDL_Window* window) {
    close();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, info.info.x11.window, &a) || !a.visual) return false;
    // Our pixels as they are: 32-bit words with red, green and blue from the high byte down.
    if (a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 || a.visual->blue_mask != 0xFF ||
        (a.depth != 24 && a.depth != 32))
        return false;
    forgivePicturesRefused(display);
    auto s = std::make_unique<State>();
    s->display = display;
    s->window = info.info.x11.window;
    s->visual = a.visual;
    s->depth = a.depth;
    s->gc = XCreateGC(display, s->window, 0, nullptr);
    if (!s->gc) return false;
    s_ = std::move(s);
    return true;
}

void WindowPicture::close() {
    if (!s_) return;
    s_->freeImage();
    XFreeGC(s_->display, s_->gc);
    s_.reset();
}

bool WindowPicture::isOpen() const {
    return s_ != nullptr;
}

bool WindowPicture::fit(int w, int h) {
    if (!s_) return false;
    if (s_->image && s_->image->width == w && s_->image->height == h) return true;
    State& s = *s_;
    s.freeImage();
    s.image = XShmCreateImage(s.display, s.visual, unsigned(s.depth), ZPixmap, nullptr, &s.shm, unsigned(w),
                              unsigned(h));
    bool ok = s.image && s.image->bits_per_pixel == 32 && s.image->byte_order == LSBFirst &&
              s.image->bytes_per_line % 4 == 0;
    if (ok) {
        s.shm.shmid =
            shmget(IPC_PRIVATE, std::size_t(s.image->bytes_per_line) * std::size_t(h), IPC_CREAT | 0600);
        ok = s.shm.shmid >= 0;
    }
    if (ok) {
        void* at = shmat(s.shm.shmid, nullptr, 0);
        // Gone once both sides let go of it, even if the process is killed.
        shmctl(s.shm.shmid, IPC_RMID, nullptr);
        ok = at != reinterpret_cast<void*>(-1);
        if (ok) s.shm.shmaddr = s.image->data = static_cast<char*>(at);
    }
    if (ok) {
        s.shm.readOnly = True;
        // A server on another machine cannot share our memory: it says so only by an error.
        XSync(s.display, False);
        attachRefused = false;
        auto* before = XSetErrorHandler(noteAttachRefused);
        XShmAttach(s.display, &s.shm);
        XSync(s.display, False);
        XSetErrorHandler(before);
        ok = !attachRefused;
        s.attached = ok;
    }
    if (ok) {
        // Black bars, opaque also where the window has an alpha channel.
        auto* pixels = reinterpret_cast<std::uint32_t*>(s.image->data);
        std::fill(pixels, pixels + std::size_t(s.image->bytes_per_line / 4) * std::size_t(h), 0xFF000000u);
    }
    if (!ok) {
        close();
        return false;
    }
    return true;
}

PixelSpan WindowPicture::span() const {
    if (!s_ || !s_->image) return {};
    return {reinterpret_cast<std::uint32_t*>(s_->image->data), s_->image->bytes_per_line / 4};
}

void WindowPicture::put(int x, int y, int w, int h) {
    if (!s_ || !s_->image || w <= 0 || h <= 0) return;
    XShmPutImage(s_->display, s_->window, s_->gc, s_->image, x, y, x, y, unsigned(w), unsigned(h), False);
}

void WindowPicture::finish() {
    if (s_ && s_->image) XSync(s_->display, False);
}

GlDriverPreload::~GlDriverPreload() {
    release();
}

void GlDriverPreload::start() {
    // Xlib takes its locks only once asked to, before any other call of it: the thread
    // below may open its display while this one starts the video system.
    XInitThreads();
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
