/*
 * Owns one SDL window and its OpenGL context, and stands between SDL's coordinates and events and
 * those of the game. open() creates both and measures the window, and the sizes from measure()
 * feed the letterbox through which pointer positions are mapped both ways. SDL events pass through
 * translate() into a queue of our own, from which pollEvent() hands out one at a time. The GL
 * set-up may run on another thread before open(), so calls that may come that early wait for it
 * with settle(). The back buffer's size is noted apart from the window's, as it only catches up at
 * a swap.
 */
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/KeyCodes.h"
#include "platform/System.h"
#include "platform/X11Display.h"

namespace plat {

namespace {

// Code points of a UTF-8 text from SDL's text input; broken bytes are skipped.
template <class F> void forEachCodePoint(const char* s, F&& f) {
    // Bytes are read unsigned, so that those from 0x80 up compare and shift as positive numbers.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        std::uint32_t cp = *p;
        int extra = cp < 0x80             ? 0
                    : (cp & 0xE0) == 0xC0 ? 1
                    : (cp & 0xF0) == 0xE0 ? 2
                    : (cp & 0xF8) == 0xF0 ? 3
                                          : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 makes 233, the letter
        // é.
        cp &= extra == 0 ? 0x7F : (0x3F >> extra);
        int k = 1;
        for (; k <= extra; ++k) {
            // The closing zero byte fails this test too, so a sequence cut short at the end of the
            // text never reads past it.
            if ((p[k] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if (k <= extra) {
            // Skips only the bytes that belonged together; the one that broke the sequence is
            // looked at again as a possible lead byte.
            p += k;
            continue;
        }
        p += extra + 1;
        f(cp);
    }
}

// Mesa's renderers that draw on the processor.
bool softwareRenderer() {
    // Needs a current context, as glGetString gives null without one; open() therefore asks only
    // after creating it.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Maps SDL's button numbers to ours, with right as 2 and middle as 3. Zero marks a button we don't
// report, and translate() drops its events.
int ourButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// The smaller of the two ratios fits the whole picture, and what is left over is split into equal
// bars. A 1920x1080 drawable gives ratios 2.4 and 1.8, so the picture is 1440x1080 at x = 240, y =
// 0. An empty drawable gets the default letterbox, whose scale of 1 keeps the division in
// toLogical() valid.
Letterbox letterboxFor(int dw, int dh) {
    Letterbox lb;
    if (dw <= 0 || dh <= 0) return lb;
    lb.scale = std::min(float(dw) / kScreenWidth, float(dh) / kScreenHeight);
    lb.w = std::max(1, int(std::lround(kScreenWidth * lb.scale)));
    lb.h = std::max(1, int(std::lround(kScreenHeight * lb.scale)));
    lb.x = (dw - lb.w) / 2;
    lb.y = (dh - lb.h) / 2;
    return lb;
}

SdlWindow::~SdlWindow() {
    close();
}

// Returns false with the reason in `error`. A failure after the window was created goes through
// close(), so no half-open window stays behind and open() can be tried again.
bool SdlWindow::open(const WindowConfig& cfg, std::string& error) {
    if (window_) {
        // Reopening keeps the window and its context, so every texture survives.
        setTitle(cfg.title);
        setVSync(cfg.vsync);
        if (cfg.fullScreen != isFullScreen() && !setFullScreen(cfg.fullScreen)) {
            error = std::string("Cannot switch the display mode: ") + SDL_GetError();
            return false;
        }
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Both background jobs must be over before the window is created: the driver preload and the
    // GL set-up, which uses the same video system.
    driverPreload_.wait();
    settle();
    window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, flags);
    if (!window_) {
        error = std::string("Cannot create the window: ") + SDL_GetError();
        return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        endOnDisplayLoss();
    context_ = SDL_GL_CreateContext(window_);
    driverPreload_.release();
    if (!context_) {
        error = std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    // epoxy gives the version as ten times the major number plus the minor, so 33 stands for 3.3.
    if (epoxy_gl_version() < 33) {
        error = "Cannot create an OpenGL 3.3 core context: the driver offers version " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
        close();
        return false;
    }
    // Counted up only once the context has proved usable, and not when an open window is merely
    // reopened.
    ++generation_;
    // Creating the context also made it current, which the renderer query relies on.
    showsParts_ = softwareRenderer() && glxCanShowPart(glx_);
    if (showsParts_) picture_.open(window_);
    SDL_SetWindowMinimumSize(window_, kScreenWidth / 4, kScreenHeight / 4);
    measure();
    // The new back buffer has the size just measured, so backBufferFits() holds from the start.
    backW_ = pixelsW_, backH_ = pixelsH_;
    setVSync(cfg.vsync);
    SDL_StartTextInput();
    return true;
}

// The thread writes glLibraryLoaded_, so it may be read only after settle(). close() waits before
// reading it, and as the destructor calls close(), the captured `this` outlives the job.
void SdlWindow::setUpGlAhead() {
    glSetUp_.start([this] {
        // A failure here is the window's to report: making it loads the library again.
        glLibraryLoaded_ = SDL_GL_LoadLibrary(nullptr) == 0;
        // SDL keeps a thread's error text in memory of its own, which a thread it did not
        // start gives back itself.
        SDL_TLSCleanup();
    });
}

// Can be called at any stage of opening and more than once: each handle is tested before it is
// released and cleared after. The context goes before the window it draws into, and our own hold
// on the GL library goes last. Events still queued are dropped.
void SdlWindow::close() {
    settle();
    showsParts_ = false;
    picture_.close();
    glx_ = {};
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (glLibraryLoaded_) {
        SDL_GL_UnloadLibrary();
        glLibraryLoaded_ = false;
    }
    queue_.clear();
}

// Returns whether SDL accepted the change.
bool SdlWindow::setFullScreen(bool on) {
    if (!window_) return false;
    const bool done = SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    // Whether or not a window manager carries the change out, the picture follows the
    // window's real size; a later size event corrects it once more.
    measure();
    return done;
}

bool SdlWindow::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Works before the window is opened, since it only asks whether there is a display.
bool SdlWindow::canFullScreen() const {
    settle();
    return SDL_GetNumVideoDisplays() > 0;
}

// Reduces any number to 1, 0 or -1 by its sign. The mode is remembered even without a context, but
// reaches the driver only with one.
void SdlWindow::setVSync(int mode) {
    vsync_ = mode > 0 ? 1 : mode < 0 ? -1 : 0;
    // The limiter of mode -1 lives in the renderer; SDL's adaptive mode is never asked for.
    if (context_) SDL_GL_SetSwapInterval(vsync_ == 1 ? 1 : 0);
}

void SdlWindow::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::setIcon(const std::string& pngPath) {
    if (!window_) return false;
    Pixels px;
    std::string error;
    if (!decodeImageFile(pngPath, px, error) || px.w <= 0 || px.h <= 0) return false;
    // The surface borrows the pixels of `px` without copying them, so it must be freed before `px`
    // goes out of scope. SDL makes its own copy for the icon. Rows are packed, four bytes a pixel.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.w, px.h, 32, px.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
    return true;
}

void SdlWindow::desktopSize(int& w, int& h) const {
    settle();
    SDL_DisplayMode mode{};
    // SDL gives a negative index when it can't tell the window's display; the first display is
    // used then, as it is without a window.
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    } else {
        w = kScreenWidth;
        h = kScreenHeight;
    }
}

int SdlWindow::refreshRate() const {
    settle();
    SDL_DisplayMode mode{};
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    // SDL reports a rate of 0 when it is unknown, so callers that divide by the result get 60
    // instead.
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void SdlWindow::position(int& x, int& y) const {
    x = y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
}

void SdlWindow::centre() {
    if (!window_ || isFullScreen()) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlWindow::showPointer(bool visible) {
    settle();
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Refreshes both sizes together, since toLogical() and toWindow() depend on their ratio. Without a
// window the last sizes stay.
void SdlWindow::measure() {
    if (!window_) return;
    if (x11WindowSize(window_, pixelsW_, pixelsH_)) {
        // X knows no scaling: pointer positions come in the same pixels.
        pointsW_ = pixelsW_, pointsH_ = pixelsH_;
        return;
    }
    SDL_GetWindowSize(window_, &pointsW_, &pointsH_);
    SDL_GL_GetDrawableSize(window_, &pixelsW_, &pixelsH_);
}

void SdlWindow::drawableSize(int& w, int& h) const {
    w = pixelsW_, h = pixelsH_;
}

// With 960x540 points on 1920x1080 pixels, point (480, 270) becomes pixel (960, 540), then (960 -
// 240) / 1.8 = 400 and 540 / 1.8 = 300, the middle of the screen. Nothing is clamped: positions
// over the bars come out below 0 or beyond 800x600.
void SdlWindow::toLogical(float wx, float wy, float& x, float& y) const {
    // Window points to drawable pixels (they differ on HiDPI screens), then through the letterbox.
    const float px = pointsW_ > 0 ? wx * float(pixelsW_) / float(pointsW_) : wx;
    const float py = pointsH_ > 0 ? wy * float(pixelsH_) / float(pointsH_) : wy;
    const Letterbox lb = letterboxFor(pixelsW_, pixelsH_);
    x = (px - float(lb.x)) / lb.scale;
    y = (py - float(lb.y)) / lb.scale;
}

// The inverse of toLogical(): through the letterbox first, then from pixels to points.
void SdlWindow::toWindow(float x, float y, float& wx, float& wy) const {
    const Letterbox lb = letterboxFor(pixelsW_, pixelsH_);
    const float px = float(lb.x) + x * lb.scale, py = float(lb.y) + y * lb.scale;
    wx = pixelsW_ > 0 ? px * float(pointsW_) / float(pixelsW_) : px;
    wy = pixelsH_ > 0 ? py * float(pointsH_) / float(pixelsH_) : py;
}

// The new position is noted at once, so a wheel event that comes before the motion event already
// carries it.
void SdlWindow::warpPointer(float x, float y) {
    if (!window_) return;
    float wx, wy;
    toWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(window_, int(std::lround(wx)), int(std::lround(wy)));
    pointerX_ = x;
    pointerY_ = y;
}

bool SdlWindow::hasFocus() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
}

bool SdlWindow::isMinimised() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
}

void SdlWindow::minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

// The back buffer takes the window's size here, so that size is noted for backBufferFits().
void SdlWindow::swap() {
    if (window_ && context_) SDL_GL_SwapWindow(window_);
    backW_ = pixelsW_, backH_ = pixelsH_;
}

void SdlWindow::showPart(int x, int y, int w, int h) {
    // GL counts rows from the bottom: in a window 1080 pixels high, a rectangle at y = 100 with h
    // = 50 starts at 1080 - 100 - 50 = 930.
    if (window_ && context_ && showsParts_) glxShowPart(glx_, x, pixelsH_ - y - h, w, h);
}

void SdlWindow::renewBackBuffer() {
    swap();
}

// Returns at once while events are queued. It takes in a single SDL event, and one that translates
// to nothing ends the wait as well; later ones stay with SDL until pollEvent().
void SdlWindow::waitForEvent(int ms) {
    SDL_Event e;
    if (window_ && queue_.empty() && SDL_WaitEventTimeout(&e, ms) == 1) translate(e);
}

bool SdlWindow::takeExposed() {
    const bool was = exposed_;
    exposed_ = false;
    return was;
}

// Turns one SDL event into none, one or several of ours, so callers must check the queue
// afterwards rather than count on an entry.
void SdlWindow::translate(const SDL_Event& e) {
    Event ev;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode sym = e.key.keysym.sym;
        ev.key = virtualKeyFromSdl(sym);
        ev.repeat = e.key.repeat != 0;
        ev.type = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
        // A key without a code of ours sends no key event, but may still send a character below.
        if (ev.key) push(ev);
        if (e.type == SDL_KEYDOWN) {
            // Text input brings no characters for these keys; the game's text fields need them.
            std::uint32_t ch = 0;
            if (sym == SDLK_BACKSPACE) ch = 8;
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) ch = 13;
            if (sym == SDLK_ESCAPE) ch = 27;
            if (ch) {
                Event c;
                c.type = Event::Char;
                c.ch = ch;
                c.repeat = ev.repeat;
                push(c);
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        forEachCodePoint(e.text.text, [&](std::uint32_t cp) {
            Event c;
            c.type = Event::Char;
            c.ch = cp;
            push(c);
        });
        break;
    case SDL_MOUSEMOTION:
        ev.type = Event::MouseMove;
        toLogical(float(e.motion.x), float(e.motion.y), ev.x, ev.y);
        pointerX_ = ev.x, pointerY_ = ev.y;
        push(ev);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ev.button = ourButton(e.button.button);
        // Leaves before the pointer position is touched, so an unreported button changes nothing.
        if (!ev.button) break;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
        toLogical(float(e.button.x), float(e.button.y), ev.x, ev.y);
        pointerX_ = ev.x, pointerY_ = ev.y;
        push(ev);
        break;
    case SDL_MOUSEWHEEL:
        // With flipped scrolling SDL reports the opposite sign; turning it back gives the same
        // direction for both settings.
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (!ev.wheel) break;
        ev.type = Event::Wheel;
        // The wheel event takes the last pointer position seen, already in logical coordinates.
        ev.x = pointerX_, ev.y = pointerY_;
        push(ev);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The picture follows the window's real size, the pointer with it.
            measure();
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ev.type = Event::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = Event::FocusLost;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            ev.type = Event::Minimised;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            exposed_ = true;
            ev.type = Event::Restored;
            break;
        case SDL_WINDOWEVENT_MOVED:
            ev.type = Event::Moved;
            // Here x and y are the window's position on the desktop, not a logical point in the
            // picture.
            ev.x = float(e.window.data1), ev.y = float(e.window.data2);
            break;
        default:
            break;
        }
        // Exposure and size changes leave the type at None: they only set the flag that
        // takeExposed() reads.
        if (ev.type != Event::None) push(ev);
        break;
    case SDL_QUIT:
        ev.type = Event::CloseRequested;
        push(ev);
        break;
    default:
        break;
    }
}

// Hands out the oldest event, or returns false when none is left. Requests from outside the window
// are looked at first; a hang-up joins the end of the queue, so events taken in earlier still come
// before it.
bool SdlWindow::pollEvent(Event& ev) {
    settle();
    if (window_ && takeFrontRequest()) {
        // A second start asked for us: shown, and in front where the window system allows.
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }
    if (takeHangUp()) {
        Event close;
        close.type = Event::CloseRequested;
        push(close);
    }
    // The display is asked for new events once for the ticks of a frame, which run one
    // right after the other: asking costs a round of calls into the window system each
    // time, 200 times a second. Events already taken in (or pushed) come at once.
    if (const auto now = std::chrono::steady_clock::now(); now - lastPump_ >= kPumpEvery) {
        SDL_PumpEvents();
        lastPump_ = now;
    }
    SDL_Event e;
    // Goes on until something is queued, because an SDL event may translate to nothing. Taking one
    // SDL event at a time leaves the rest in SDL's queue, and reading that queue does not ask the
    // display again.
    while (queue_.empty() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        translate(e);
    if (queue_.empty()) return false;
    ev = queue_.front();
    queue_.pop_front();
    return true;
}

// Without a window this gives the last known position and no buttons.
void SdlWindow::pointerState(float& x, float& y, int& buttons) const {
    x = pointerX_, y = pointerY_;
    buttons = 0;
    if (!window_) return;
    Uint32 b = 0;
    if (SDL_GetMouseFocus() == window_) {
        // Over the window: the position of the events already handled, so a click is
        // never taken at a position the game has not seen yet (or one that is stale).
        int mx, my;
        b = SDL_GetMouseState(&mx, &my);
        toLogical(float(mx), float(my), x, y);
    } else {
        // The desktop pointer, so the pointer is followed outside the window too.
        int gx, gy, wx, wy;
        b = SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(window_, &wx, &wy);
        // Both positions are on the desktop, so their difference is relative to the window and may
        // be negative or beyond its size.
        toLogical(float(gx - wx), float(gy - wy), x, y);
    }
    // Bit n - 1 stands for button n of ourButton(): 1 is left, 2 right and 4 middle, so left and
    // middle together give 5.
    if (b & SDL_BUTTON_LMASK) buttons |= 1;
    if (b & SDL_BUTTON_RMASK) buttons |= 2;
    if (b & SDL_BUTTON_MMASK) buttons |= 4;
}

} // namespace plat
