#pragma once
// The window and the event queue. Keys arrive as Windows virtual-key codes
// (see KeyCodes.h); mouse positions are in logical 800x600 pixels.
#include <cstdint>
#include <string>

#include "platform/Image.h"
#include "platform/System.h"

namespace plat {

struct Event {
    enum Type {
        None,
        KeyDown,   // key: virtual-key code; repeat: auto-repeat
        KeyUp,     // key
        Char,      // ch: a code point (8 Backspace, 13 Enter, 27 Esc are sent too)
        MouseDown, // button: 1 left, 2 right, 3 middle; x, y
        MouseUp,   // button; x, y
        MouseMove, // x, y
        Wheel,     // wheel: steps, positive away from the player
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        Moved, // x, y: window position on the desktop
        CloseRequested,
    };
    Type type = None;
    int key = 0;
    bool repeat = false;
    std::uint32_t ch = 0;
    int button = 0;
    float x = 0, y = 0;
    int wheel = 0;
};

struct WindowConfig {
    std::string title = "Ferrow Nib";
    bool fullScreen = false; // desktop full screen, letterboxed
    int vsync = 1;           // 1 wait, 0 no wait, -1 software limiter at the display's rate
};

class Window {
  public:
    virtual ~Window() = default;

    // Opens (or reopens with a new configuration). False with `error` set when it cannot.
    // Reopening an open window only applies the new title, mode and sync: the drawing
    // context stays, and with it every texture.
    virtual bool open(const WindowConfig& cfg, std::string& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual bool setFullScreen(bool on) = 0; // textures survive the switch
    virtual bool isFullScreen() const = 0;
    virtual bool canFullScreen() const = 0;
    virtual void setVSync(int mode) = 0;
    virtual int vsync() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual bool setIcon(const std::string& pngPath) = 0;

    virtual void desktopSize(int& w, int& h) const = 0;
    virtual int refreshRate() const = 0; // Hz of the display; 60 when unknown
    virtual void position(int& x, int& y) const = 0;
    virtual void centre() = 0;

    virtual void showPointer(bool visible) = 0;
    virtual void warpPointer(float x, float y) = 0; // logical pixels
    virtual bool hasFocus() const = 0;
    virtual bool isMinimised() const = 0;
    // Shows the window minimised (its Minimised event follows as usual).
    virtual void minimise() {}

    // Next queued event; false when the queue is empty.
    virtual bool pollEvent(Event& ev) = 0;
    // Waits until an event is queued or the milliseconds have passed, using no processor
    // meanwhile; the event stays queued. Without a way to wait, a 1 ms sleep.
    virtual void waitForEvent(int ms) {
        (void)ms;
        clock().sleep(1);
    }
    // Current pointer and buttons (bit 0 left, 1 right, 2 middle), polled.
    virtual void pointerState(float& x, float& y, int& buttons) const = 0;
    // Where a logical point shows in the window, in the units of the window's pointer
    // positions (what a script clicks at): the letterbox's mapping, the reverse of the
    // one applied to pointer events. Unchanged without a real window.
    virtual void toWindow(float x, float y, float& wx, float& wy) const {
        wx = x;
        wy = y;
    }
};

} // namespace plat
