#pragma once
// One backend owns the window, the renderer, the mixer and the clock.
// Desktop: SDL2 + OpenGL. Headless: no window, GPU or audio device; a virtual
// clock, scripted events, counted draw calls and voices advanced by the clock.
#include <deque>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/FrameDiff.h"
#include "platform/Renderer.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace plat {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    virtual Mixer& mixer() = 0;
    virtual bool headless() const = 0;
};

// Opens nothing yet: the window is opened through window().open(). The mixer
// opens the default audio device when there is one (silence and a line on stderr otherwise).
// Null with `error` set when there is no display to show a window on.
std::unique_ptr<Backend> createDesktopBackend(std::string& error);

class HeadlessBackend;
std::unique_ptr<HeadlessBackend> createHeadlessBackend();

// The headless backend exposes its script and clock.
class HeadlessBackend : public Backend {
  public:
    virtual void pushEvent(const Event& ev) = 0;
    virtual VirtualClock& virtualClock() = 0;
    // Advances the virtual clock and the mixer together; the mixer then looks after its
    // device (Mixer::watchDevice) by the virtual clock.
    virtual void advance(double ms) = 0;
    // The stand-in sound device: there from the start; taken away, the mixer notices at the
    // next advance, and once it is back, the mixer opens it again at its next try.
    virtual void setSoundDevicePresent(bool present) = 0;
    virtual int soundDeviceOpens() const = 0; // how often the mixer tried to open it
    // What the last frame would have drawn on the desktop: nothing when it equals the one
    // before, only the pieces in its changed rectangles when a part of it changed.
    virtual const FrameParts& lastFrameParts() const = 0;
};

// The backend the program runs on; set once at start-up.
Backend& backend();
bool hasBackend();
void setBackend(std::unique_ptr<Backend> b);

} // namespace plat
