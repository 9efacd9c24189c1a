// The backend for tests and scripted sessions: no window, GPU or audio device.
#include <cstring>
#include <deque>

#include "platform/Backend.h"

namespace plat {

namespace {

// A window that is never shown: it hands out scripted events and keeps the focus,
// minimised and pointer state those events describe.
class HeadlessWindow : public Window {
  public:
    bool open(const WindowConfig& cfg, std::string& error) override {
        open_ = true;
        fullScreen_ = cfg.fullScreen;
        vsync_ = cfg.vsync;
        title_ = cfg.title;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

    bool setFullScreen(bool on) override {
        fullScreen_ = on;
        return true;
    }
    bool isFullScreen() const override { return fullScreen_; }
    bool canFullScreen() const override { return true; }
    void setVSync(int mode) override { vsync_ = mode; }
    int vsync() const override { return vsync_; }
    void setTitle(const std::string& title) override { title_ = title; }
    bool setIcon(const std::string& pngPath) override {
        Pixels px;
        std::string error;
        return decodeImageFile(pngPath, px, error);
    }

    void desktopSize(int& w, int& h) const override {
        w = 1920;
        h = 1080;
    }
    int refreshRate() const override { return 60; }
    void position(int& x, int& y) const override {
        x = x_;
        y = y_;
    }
    void centre() override {
        x_ = (1920 - kScreenWidth) / 2;
        y_ = (1080 - kScreenHeight) / 2;
    }

    void showPointer(bool visible) override {}
    void warpPointer(float x, float y) override {
        px_ = x;
        py_ = y;
    }
    bool hasFocus() const override { return focus_; }
    bool isMinimised() const override { return minimised_; }
    void minimise() override {
        // As on the desktop, the event comes after the request.
        Event ev;
        ev.type = Event::Minimised;
        queue_.push_back(ev);
    }

    bool pollEvent(Event& ev) override {
        if (queue_.empty()) return false;
        ev = queue_.front();
        queue_.pop_front();
        switch (ev.type) {
        case Event::FocusLost:
            focus_ = false;
            break;
        case Event::FocusGained:
            focus_ = true;
            break;
        case Event::Minimised:
            minimised_ = true;
            break;
        case Event::Restored:
            minimised_ = false;
            break;
        case Event::Moved:
            x_ = int(ev.x), y_ = int(ev.y);
            break;
        case Event::MouseMove:
            px_ = ev.x, py_ = ev.y;
            break;
        case Event::MouseDown:
        case Event::MouseUp: {
            px_ = ev.x, py_ = ev.y;
            const int bit = ev.button >= 1 && ev.button <= 3 ? 1 << (ev.button - 1) : 0;
            buttons_ = ev.type == Event::MouseDown ? buttons_ | bit : buttons_ & ~bit;
            break;
        }
        default:
            break;
        }
        return true;
    }
    void pointerState(float& x, float& y, int& buttons) const override {
        x = px_;
        y = py_;
        buttons = buttons_;
    }

    void push(const Event& ev) { queue_.push_back(ev); }

  private:
    std::deque<Event> queue_;
    bool open_ = false, fullScreen_ = false, focus_ = true, minimised_ = false;
    int vsync_ = 1;
    std::string title_;
    int x_ = (1920 - kScreenWidth) / 2, y_ = (1080 - kScreenHeight) / 2;
    float px_ = 0, py_ = 0;
    int buttons_ = 0;
};

// Counts what the GPU would be given; the base class batches exactly as the
// desktop renderer does, so the draw-call figure is the real one. Each frame is
// compared with the one before as the desktop renderer compares them, so that what a
// frame would draw (lastFrameParts) is known without a picture.
class HeadlessRenderer : public Renderer {
  public:
    using Renderer::present;
    void present(const PresentOptions&) override {
        parts_ = partsToDraw(shownValid_ ? &shown_ : nullptr, gathered_, &kept_);
        std::swap(shown_, gathered_);
        shownValid_ = true;
        gathered_.clear();
        endFrameStats();
    }
    const FrameParts& lastFrameParts() const { return parts_; }
    // There is no real picture: the frame reads back as the last clear colour.
    bool readFramebuffer(Pixels& out) override {
        out.w = kScreenWidth;
        out.h = kScreenHeight;
        out.rgba.resize(std::size_t(out.w) * out.h * 4);
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            out.rgba[i] = std::uint8_t(clear_[0]);
            out.rgba[i + 1] = std::uint8_t(clear_[1]);
            out.rgba[i + 2] = std::uint8_t(clear_[2]);
            out.rgba[i + 3] = 255;
        }
        return true;
    }

  protected:
    void submit(const Image* texture, Blend blend, const Vertex* verts, int count) override {
        const std::uint64_t image = texture ? texture->id() : 0, version = texture ? texture->version() : 0;
        if (gathered_.batches.empty() || gathered_.batches.back().clear ||
            gathered_.batches.back().image != image || gathered_.batches.back().version != version ||
            gathered_.batches.back().blend != blend) {
            Batch b;
            b.image = image;
            b.version = version;
            b.blend = blend;
            b.first = gathered_.vertices.size();
            gathered_.batches.push_back(b);
        }
        for (int i = 0; i < count; ++i)
            gathered_.vertices.push_back(GatheredVertex{verts[i]});
        gathered_.batches.back().count += std::size_t(count);
    }
    void clearTarget(int r, int g, int b) override {
        clear_[0] = r;
        clear_[1] = g;
        clear_[2] = b;
        Batch c;
        c.clear = true;
        c.r = r, c.g = g, c.b = b;
        c.first = gathered_.vertices.size();
        gathered_.batches.push_back(c);
    }

  private:
    // A frame as the comparison takes it (platform/FrameDiff.h).
    struct GatheredVertex {
        Vertex v;
    };
    using Batch = FrameBatch;
    using Frame = GatheredFrame<GatheredVertex>;
    int clear_[3] = {0, 0, 0};
    Frame gathered_, shown_;
    bool shownValid_ = false;
    FrameParts parts_;
    KeptParts kept_; // what the desktop renderer would keep, without pixels
};

// A sound device that takes no frames: the virtual clock moves the voices. A test takes it
// away and gives it back.
class HeadlessSoundDevice : public AudioDevice {
  public:
    struct State {
        bool present = true;
        int opens = 0;
    };
    explicit HeadlessSoundDevice(State& state) : state_(state) {}
    bool open(Mixer&, std::string& error) override {
        ++state_.opens;
        if (!state_.present) {
            error = "cannot open the audio device: the stand-in device is away";
            return false;
        }
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool lost() const override { return open_ && !state_.present; }
    bool takesFrames() const override { return false; }

  private:
    State& state_;
    bool open_ = false;
};

class HeadlessBackendImpl : public HeadlessBackend {
  public:
    HeadlessBackendImpl()
        : mixer_(Mixer::Options{
              .now = [this] { return virtualTime(); },
              .pacing = {},
              .makeDevice = [this] { return std::make_unique<HeadlessSoundDevice>(sound_); },
          }) {
        std::string error;
        mixer_.openDevice(error);
        setClock(&clock_);
    }
    ~HeadlessBackendImpl() override {
        // A newer backend may have installed its own clock already.
        if (&plat::clock() == &clock_) setClock(nullptr);
    }

    Window& window() override { return window_; }
    Renderer& renderer() override { return renderer_; }
    const FrameParts& lastFrameParts() const override { return renderer_.lastFrameParts(); }
    Mixer& mixer() override { return mixer_; }
    bool headless() const override { return true; }

    void pushEvent(const Event& ev) override { window_.push(ev); }
    VirtualClock& virtualClock() override { return clock_; }
    void advance(double ms) override {
        if (!(ms > 0)) return;
        clock_.advance(ms);
        mixer_.advance(ms);
        mixer_.watchDevice();
    }
    void setSoundDevicePresent(bool present) override { sound_.present = present; }
    int soundDeviceOpens() const override { return sound_.opens; }

  private:
    std::chrono::steady_clock::time_point virtualTime() {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double, std::milli>(clock_.millisPrecise())));
    }
    HeadlessSoundDevice::State sound_;
    HeadlessWindow window_;
    HeadlessRenderer renderer_;
    Mixer mixer_;
    VirtualClock clock_;
};

} // namespace

std::unique_ptr<HeadlessBackend> createHeadlessBackend() {
    return std::make_unique<HeadlessBackendImpl>();
}

} // namespace plat
