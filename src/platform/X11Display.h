#pragma once
// The few things the desktop window asks the X display itself, past the window
// system library.
#include <memory>

#include "platform/BackgroundLoad.h"
#include "platform/PictureScaler.h"

struct SDL_Window;

namespace plat {

// From now on a lost connection to the X display ends the process at once: a line on
// standard error and exit code 1, with no further call to the X server (Xlib's own
// handler would run the static destructors, which talk to the dead display for ever).
// Call once the video system runs on an X display; calling it again changes nothing.
void endOnDisplayLoss();

// The window's real size in pixels as the X server has it, which is what is drawn
// into and what pointer positions refer to. A full-screen request that no window
// manager carries out leaves the window as it was while the library already counts
// the desktop's size. False when the window is not on an X display.
bool x11WindowSize(SDL_Window* window, int& w, int& h);

// The GL drawable of the current context, for showing parts of its back buffer.
struct GlxDrawable {
    void* display = nullptr;
    unsigned long drawable = 0;
};

// True when the current context's drawable can show a rectangle of its back buffer
// without a swap, leaving the back buffer as it is (`out` is then that drawable).
bool glxCanShowPart(GlxDrawable& out);
// Shows the rectangle of the back buffer; GL counts its rows from the bottom.
void glxShowPart(const GlxDrawable& d, int x, int y, int w, int h);

// A picture of the window's size in memory shared with the X server, put onto the
// window in rectangles. A software renderer's window takes the finished picture this
// way: scaled by us, handed over once, where showing it through the GL driver would
// draw it once more and then copy it.
class WindowPicture {
  public:
    WindowPicture();
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // True when the window is on an X display that shares memory with us and whose
    // pixels are laid out as ours (32 bits, blue in the low byte).
    bool open(SDL_Window* window);
    void close();
    bool isOpen() const;
    // Makes the picture w by h, all black, unless it is that size already; false when
    // the server refuses (the picture is then closed).
    bool fit(int w, int h);
    PixelSpan span() const;
    // Puts a rectangle of the picture onto the window at the same place.
    void put(int x, int y, int w, int h);
    // Returns once the server has taken every rectangle put, so the picture may change.
    void finish();

  private:
    struct State;
    std::unique_ptr<State> s_;
};

// Loads the GL driver on a display connection of its own while the program reads its
// settings and opens the sound device, so that making the window and its context
// later finds the driver in memory. A software renderer spends most of the time before
// the first picture loading its code generator. Start it once the video system runs on
// an X display (the library has made Xlib safe for threads by then).
class GlDriverPreload {
  public:
    GlDriverPreload() = default;
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    void start();
    // Waits until the driver is loaded (or the load gave up); at once when never started.
    void wait();
    // Closes the connection once the window's context holds the driver itself: until
    // then it keeps the driver loaded.
    void release();

  private:
    BackgroundLoad load_;
    void* display_ = nullptr; // written by the load, read once it is done
};

} // namespace plat
