// The desktop backend: SDL2 window, OpenGL renderer and the mixer on the audio device.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/BackgroundLoad.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"
#include "platform/System.h"
#include "platform/X11Display.h"

#ifndef FERROWNIB_APP_ID
#define FERROWNIB_APP_ID "com.varnholtgames.FerrowNib"
#endif

namespace plat {

namespace {

class DesktopBackend : public Backend {
  public:
    // Loading the GL driver and trying the sound device both take a while (a tenth of a
    // second each on a machine with a software renderer and no sound card): both run on
    // their own threads while the game starts up. The driver's load is the longest part
    // of the start-up: it begins before the video system does (`preload`, on X11).
    explicit DesktopBackend(bool preload) : renderer_(window_) {
        if (preload) window_.preloadDriver();
    }
    // Once the video system runs.
    void openSound() {
        soundOpening_.start([this] {
            mixer_.setOutput("Caudamix");
            std::string error;
            if (!mixer_.openDevice(error))
                std::fprintf(stderr, "Ferrow Nib: %s; playing on without sound\n", error.c_str());
            // SDL keeps a thread's error text in memory of its own, which a thread it did
            // not start gives back itself.
            SDL_TLSCleanup();
        });
    }
    ~DesktopBackend() override {
        soundOpening_.wait();
        mixer_.closeDevice();
        // GL objects go while their context is still there.
        renderer_.release();
        window_.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    Window& window() override { return window_; }
    void setUpGlAhead() { window_.setUpGlAhead(); }
    Renderer& renderer() override { return renderer_; }
    // The first use of the mixer waits until the sound device is open (or known to be missing).
    Mixer& mixer() override {
        soundOpening_.wait();
        return mixer_;
    }
    bool headless() const override { return false; }

  private:
    SdlWindow window_;
    GlRenderer renderer_;
    Mixer mixer_;
    BackgroundLoad soundOpening_;
};

} // namespace

namespace {

// The screen DISPLAY names (":0.1" is the second screen of display 0; none named is screen 0).
int namedScreen() {
    const char* display = std::getenv("DISPLAY");
    const char* colon = display ? std::strrchr(display, ':') : nullptr;
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

} // namespace

std::unique_ptr<Backend> createDesktopBackend(std::string& error) {
    // A software renderer takes and gives back a few blocks of memory every frame. Left
    // to its defaults the C library hands the freed top of the heap back to the system
    // each time and the next frame takes it again, page by page: keep up to 64 MB.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Mesa's software renderer starts a drawing thread per core by default; for an
    // 800x600 picture their hand-overs cost more than they share out. Two hold 60
    // frames a second in a large window. A value the player set stays.
    setenv("LP_NUM_THREADS", "2", 0);
    // The desktop matches the window to its menu entry by the window's class (X11) or app
    // id (Wayland): both are the entry's name. The sound server shows the entry's icon beside
    // the game's stream. Set here, before any thread of ours reads the environment.
    setenv("SDL_VIDEO_X11_WMCLASS", FERROWNIB_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", FERROWNIB_APP_ID, 0);
    setenv("PULSE_PROP_application.icon_name", FERROWNIB_APP_ID, 0);
    // On a screen other than the first the window would open on the first: the library's
    // list of monitors (XRandR) starts with the first screen's and places every window by
    // it. Its plain list holds the screen named alone, where the window then opens.
    if (namedScreen() > 0) setenv("SDL_VIDEO_X11_XRANDR", "0", 0);
    // The window system SDL is going to pick: X11 wherever a display is named, unless a
    // video driver is named that is not it.
    const char* display = std::getenv("DISPLAY");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool x11Likely = display != nullptr && display[0] != '\0' &&
                           (asked == nullptr || asked[0] == '\0' || std::strcmp(asked, "x11") == 0);
    // The stream's role: the library hands its hint to PipeWire but not to PulseAudio (nor
    // PipeWire's PulseAudio server), the default path, whose client takes it from here. The
    // hint's value when the player set one.
    const char* role = SDL_getenv("SDL_AUDIO_DEVICE_STREAM_ROLE");
    setenv("PULSE_PROP_media.role", role && *role ? role : kStreamRole, 0);
    // After the settings of the environment above: the driver's thread reads them.
    auto backend = std::make_unique<DesktopBackend>(x11Likely);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; the game would
    // then run unseen and never end. Those run only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "Cannot start the video system: there is no display to open the window on";
        return nullptr;
    }
    if (name == "x11") endOnDisplayLoss();
    // Only where Xlib was made safe for threads, as the driver began to load.
    if (name == "x11" && x11Likely) backend->setUpGlAhead();
    // The video system turns SIGTERM and SIGINT into a close request; a hang-up too.
    catchHangUp();
    backend->openSound();
    return backend;
}

} // namespace plat
