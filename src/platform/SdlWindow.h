#pragma once
// The desktop window: one SDL window with one OpenGL 3.3 core context for the
// whole run, windowed (resizable) or desktop full screen. It translates SDL's
// events into ours and maps pointer positions through the letterbox.
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/BackgroundLoad.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "platform/X11Display.h"

struct SDL_Window;
union SDL_Event;

namespace plat {

// Where the 800x600 picture lands in the drawable, in drawable pixels (origin top-left).
struct Letterbox {
    int x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
    float scale = 1.0f;
};
Letterbox letterboxFor(int drawableW, int drawableH);

class SdlWindow : public Window {
  public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Loads the GL driver in the background until the window is opened (X displays only).
    void preloadDriver() { driverPreload_.start(); }
    // Once the video system runs on an X display: the video system's own GL set-up (the
    // GL library, and a first context of its own on its display to learn the driver's
    // extensions) runs on a thread of its own until the window is opened. The calls of
    // this window that use the video system wait for it first.
    void setUpGlAhead();
    bool open(const WindowConfig& cfg, std::string& error) override;
    void close() override;
    bool isOpen() const override { return window_ != nullptr; }

    bool setFullScreen(bool on) override;
    bool isFullScreen() const override;
    bool canFullScreen() const override;
    void setVSync(int mode) override;
    int vsync() const override { return vsync_; }
    void setTitle(const std::string& title) override;
    bool setIcon(const std::string& pngPath) override;

    void desktopSize(int& w, int& h) const override;
    int refreshRate() const override;
    void position(int& x, int& y) const override;
    void centre() override;

    void showPointer(bool visible) override;
    void warpPointer(float x, float y) override;
    bool hasFocus() const override;
    bool isMinimised() const override;
    void minimise() override;

    bool pollEvent(Event& ev) override;
    void pointerState(float& x, float& y, int& buttons) const override;
    void toWindow(float x, float y, float& wx, float& wy) const override;

    // For the renderer.
    bool hasContext() const { return context_ != nullptr; }
    // Changes whenever a new GL context is made, so the renderer knows its objects are gone.
    std::uint64_t contextGeneration() const { return generation_; }
    // The window's size in pixels, as last measured (after each mode change and size event).
    void drawableSize(int& w, int& h) const;
    void swap();
    // True when the window shows rectangles of the back buffer without a swap, and the
    // back buffer keeps its picture: on a software renderer, whose swaps are copies of
    // the whole picture anyway and wait for no display.
    bool showsParts() const { return showsParts_; }
    // Shows a rectangle of the back buffer (drawable pixels, origin top-left).
    void showPart(int x, int y, int w, int h);
    // False when the window's size changed since the back buffer was made: a software
    // renderer learns the size only when the context is made and at each swap.
    bool backBufferFits() const { return backW_ == pixelsW_ && backH_ == pixelsH_; }
    // A swap, before drawing into the window, so that the back buffer takes the window's
    // size; it shows the picture before once more, in the corner of the changed window.
    void renewBackBuffer();
    // The window's picture in memory shared with the X server, when the window takes its
    // pixels from us instead of through the GL driver (a software renderer on a display
    // that shares memory); else null.
    WindowPicture* picture() { return picturesAllowed_ && picture_.isOpen() ? &picture_ : nullptr; }
    // Off: the window is shown through the GL driver even where it could take its
    // pixels from us (for comparing both ways).
    void allowPictures(bool on) { picturesAllowed_ = on; }
    // Waits until an event arrives or `ms` have passed (the events are queued as usual).
    void waitForEvent(int ms) override;
    // True once after the window lost what it showed (uncovered, resized, shown again).
    bool takeExposed();

  private:
    void translate(const SDL_Event& e);
    void measure();
    void toLogical(float wx, float wy, float& x, float& y) const;
    void push(const Event& ev) { queue_.push_back(ev); }
    // Waits until the GL set-up begun by setUpGlAhead() is done.
    void settle() const { glSetUp_.wait(); }

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint64_t generation_ = 0;
    int vsync_ = 1;
    float pointerX_ = 0, pointerY_ = 0;
    bool exposed_ = false;
    // Sizes of the window: in the pointer's units (points) and in drawn pixels.
    int pointsW_ = kScreenWidth, pointsH_ = kScreenHeight;
    int pixelsW_ = kScreenWidth, pixelsH_ = kScreenHeight;
    std::deque<Event> queue_;
    bool showsParts_ = false;
    WindowPicture picture_;
    bool picturesAllowed_ = true;
    GlxDrawable glx_;
    GlDriverPreload driverPreload_;
    mutable BackgroundLoad glSetUp_;
    bool glLibraryLoaded_ = false; // by setUpGlAhead(), given back as the window closes
    int backW_ = 0, backH_ = 0;    // the window's size when the back buffer was last made
    // When pollEvent last asked the display for events, and how often it asks at most.
    std::chrono::steady_clock::time_point lastPump_{};
    static constexpr std::chrono::milliseconds kPumpEvery{2};
};

} // namespace plat
