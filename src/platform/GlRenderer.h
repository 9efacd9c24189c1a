#pragma once
// The desktop renderer: OpenGL 3.3 core. Everything is drawn into an 800x600
// offscreen framebuffer, which present() scales, letterboxed, onto the window.
// Quads sharing a texture and blend mode go to the GPU as one draw call.
//
// On a software renderer the pixels are what costs, so a frame is first only
// gathered (its batches and vertices) and drawn at present(): a frame that is the
// same as the one on screen is not drawn nor shown at all, and the batches before
// endStaticLayer() (the background and the board) are kept as a picture that is
// copied in as long as they stay the same. Where the window takes its picture from
// us, the changed rectangles of a frame are copied from kept pictures of them when
// their pieces are those of a rectangle drawn before (platform/FrameDiff.h, KeptParts):
// such a frame is not drawn at all. All of it gives the very same pixels as drawing
// everything: the same batches with the same vertices and the same texture contents
// make the same picture.
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/FrameDiff.h"
#include "platform/PictureScaler.h"
#include "platform/Renderer.h"
#include "platform/SdlWindow.h"

namespace plat {

class GlRenderer : public Renderer {
  public:
    explicit GlRenderer(SdlWindow& window) : window_(window) {}
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    using Renderer::present;
    void present(const PresentOptions& how) override;
    bool readFramebuffer(Pixels& out) override;
    void precache(const Image& img) override;

    // Frees every GL object; call while the context still exists.
    void release();

    // glDrawArrays calls of the last finished frame; equals lastFrameStats().drawCalls.
    int gpuDrawCalls() const { return lastGpuDraws_; }

    // Textures the renderer keeps, and their bytes (for the debug panel).
    int textureCount() const { return int(textures_.size()); }
    std::size_t textureBytes() const { return textureBytes_; }

    // What was drawn so far this frame changes rarely: keep it as a picture while it
    // stays the same. Only the first mark of a frame counts.
    void markStaticLayer();
    // Off: every frame is drawn and shown as it comes (for comparing pictures).
    // Between frames it applies at once, else from the next frame on.
    void setCaching(bool on) {
        caching_ = on;
        if (pending_.empty() && gathered_.batches.empty()) gathering_ = on;
    }
    // How the last present() went: drawn whole; the static layer copied in as kept;
    // the kept layer mended where it changed, then copied in; nothing new to show; not
    // drawn, every changed rectangle copied from a kept picture of it.
    enum class FrameResult { Drawn, FromLayer, LayerMended, Unchanged, FromKeptParts };
    FrameResult lastFrameResult() const { return lastResult_; }
    // Pixels of the kept layer redrawn by the last present() that mended it.
    long lastMendedPixels() const { return mendedPixels_; }
    // Pixels of the offscreen picture drawn by the last present(): only where the frame
    // differs from the one before it, when that one is still in the picture.
    long lastRedrawnPixels() const { return redrawnPixels_; }
    // Pixels of the window drawn by the last present(): where the picture changed, when
    // the window is shown in parts and still holds the picture before.
    long lastShownPixels() const { return shownPixels_; }
    // How a picture scaled by other than a whole number is smoothed onto the window: so
    // that a part comes out as the whole does (each window pixel worked out from its own
    // position), or the renderer's own quicker way, for a window drawn whole. The picture
    // on the window is always smoothed one way all over; this is the way of the last one.
    enum class Smoothing { Quick, Exact };
    Smoothing lastSmoothing() const { return backSmoothing_; }
    // On: every copy into the window smoothed exactly, the whole as parts (for comparing
    // what a window shown in parts shows with the same pictures drawn whole).
    void setExactSmoothingOnly(bool on) { exactOnly_ = on; }
    // How long the last present() waited to hold the display's rate (slept, or waited
    // for the window's events), for measuring a frame's own work.
    std::chrono::steady_clock::duration lastWait() const { return lastWait_; }
    // The parts of the window the last present() handed to the window system (1 for a
    // whole window or a swap, 0 for nothing shown).
    int lastHandOvers() const { return handOvers_; }

  protected:
    void submit(const Image* texture, Blend blend, const Vertex* verts, int count) override;
    void clearTarget(int r, int g, int b) override;

  private:
    // What the GPU gets: our vertex plus the texture rectangle its quad samples from,
    // so filtering never reaches into the neighbouring frame of a sheet.
    struct GpuVertex {
        Vertex v;
        float u0, v0, u1, v1;
    };
    struct Texture {
        std::uint32_t name = 0;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
        std::uint64_t gatheredIn = ~std::uint64_t(0); // the frame that last used it
    };
    using Batch = FrameBatch;
    // A gathered frame, or its first batches.
    using Frame = GatheredFrame<GpuVertex>;

    bool ready();
    bool createObjects();
    // Lets go of every GL object's name, deleted or gone with its context.
    void forgetObjects();
    // A shader program of the two sources; 0 when they do not compile or link.
    std::uint32_t link(const char* vertexSource, const char* fragmentSource);
    bool makeRenderTarget(int filter, std::uint32_t& texture, std::uint32_t& framebuffer);
    void flush();
    // The texture of an image, made or updated; a frame being gathered that already
    // used the old contents is drawn first, so it keeps them.
    std::uint32_t resolveTexture(const Image& img);
    std::uint32_t textureFor(const Image& img);
    void evictTextures();
    // The drawing program; false when it does not link: nothing draws until the next context.
    bool linkPrograms();
    // The program that puts the picture on the window, copied or smoothed, likewise.
    bool linkShowing(bool smoothed);
    void limitFrameRate(bool drewNothing);
    void clearNow(std::uint32_t fbo, int r, int g, int b);
    // Draws batches [from, to) of `f` into the framebuffer `fbo`.
    void draw(const Frame& f, std::size_t from, std::size_t to, std::uint32_t fbo);
    // Draws what was gathered so far and draws the rest of this frame as it comes.
    void stopGathering();
    // Puts the gathered frame (its pieces worked out) into the offscreen picture, through
    // the layer when it can; `changed`, when known, are the rectangles where it differs
    // from the frame the picture holds.
    void drawGathered(const std::vector<PixelRect>* changed);
    // Shows the gathered frame from kept pictures of the rectangles where it differs
    // from the one shown (`changed`), into our copy of the picture, without drawing;
    // false when one of them has none, or the window does not take our picture.
    bool fromKeptParts(const std::vector<PixelRect>& changed);
    // Offers the changed rectangles of the frame just shown, as our copy of the picture
    // holds them, to the kept pictures.
    void offerKeptParts(const std::vector<PixelRect>& read);
    // Brings the offscreen picture up to our copy of it where frames were shown from kept
    // pictures; before anything draws into it or reads it.
    void catchUpTarget();
    void copyLayer(std::uint32_t from, std::uint32_t to);
    // Redraws pieces [from, to) of `f` into `fbo`, inside `rects` only, each rectangle
    // first copied from the framebuffer `under` unless that is 0. Gives the pixels drawn.
    long mend(const Frame& f, std::size_t from, std::size_t to, const std::vector<PixelRect>& rects,
              std::uint32_t fbo, std::uint32_t under);
    // The offscreen picture into the window, letterboxed, and the swap.
    void showTarget(int drawableW, int drawableH);
    // The parts of the window where the picture's changed rectangles land, joined.
    std::vector<PixelRect> changedParts(const Letterbox& lb, bool wholeScale) const;
    // The offscreen picture scaled by us into the window's shared picture and put onto
    // the window where it changed; false when the picture cannot be made that size.
    // `readBack` off: our copy of the picture holds the frame already.
    bool showPicture(WindowPicture& picture, int drawableW, int drawableH, bool readBack);

    SdlWindow& window_;
    std::uint64_t generation_ = 0; // of the context the objects below belong to
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, fbo_ = 0, target_ = 0, white_ = 0;
    std::uint32_t copyProgram_ = 0, copyVao_ = 0; // the finished picture onto the window
    std::uint32_t smoothProgram_ = 0;             // ... smoothed, at other than whole-number scales
    int smoothOrigin_ = -1, smoothStep_ = -1;     // its uniforms
    bool linkFailed_ = false;                     // the shaders did not link in this context
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::size_t textureBytes_ = 0;
    std::size_t releasedBytes_ = 0; // of pixels and textures let go since the allocator gave memory back
    std::uint64_t loadsSeen_ = 0;   // picturesLoaded() at the last frame
    int quietFrames_ = 0;           // frames since a picture was last loaded
    std::uint64_t frame_ = 0;
    int gpuDraws_ = 0, lastGpuDraws_ = 0;

    std::vector<GpuVertex> pending_;
    std::uint32_t pendingTexture_ = 0;
    std::uint64_t pendingImage_ = 0, pendingVersion_ = 0;
    Blend pendingBlend_ = Blend::Solid;
    // A batch whose every quad maps texels one to one onto whole pixels samples with
    // the nearest texel: the same picture as filtering, at a fraction of the cost on a
    // software renderer.
    bool pendingExact_ = true;
    std::uint32_t nearest_ = 0; // the sampler object for such batches

    // Gathering: this frame so far, the frame on screen and the static layer.
    bool caching_ = true;
    bool gathering_ = true;
    Frame gathered_, shown_, layer_;
    bool shownValid_ = false; // shown_ is what the offscreen picture holds
    long layerMark_ = -1;     // batches of this frame before the mark form the layer
    bool layerValid_ = false; // layerTexture_ holds layer_
    std::uint32_t layerFbo_ = 0, layerTexture_ = 0;
    int shownW_ = 0, shownH_ = 0;                // drawable size of the last picture shown
    std::vector<PixelRect> changed_;             // of the picture, by the last frame drawn
    bool backHolds_ = false;                     // the window's back buffer holds the picture shown
    Smoothing backSmoothing_ = Smoothing::Quick; // ... smoothed so
    bool exactOnly_ = false;
    bool shownByPicture_ = false;       // the window shows what showPicture() put there
    PictureScaler scaler_;              // ... scaled so
    std::vector<std::uint32_t> mirror_; // the offscreen picture's pixels as read for it
    KeptParts kept_;                    // pictures of changed rectangles, from mirror_
    bool changedKnown_ = false;         // changed_ are where the frame shown differs, all from nothing
    std::vector<PixelRect> behind_;     // where the offscreen picture is older than mirror_
    FrameResult lastResult_ = FrameResult::Drawn;
    long mendedPixels_ = 0, redrawnPixels_ = 0, shownPixels_ = 0;
    int handOvers_ = 0;
    std::chrono::steady_clock::duration lastWait_{};

    std::chrono::steady_clock::time_point nextFrame_{};
    // Swaps that return at once even though they should wait for the display: the
    // loop then holds the display's rate by sleeping.
    std::chrono::steady_clock::time_point lastPresent_{};
    int quickSwaps_ = 0;
    bool swapsDoNotBlock_ = false;
    // Frames in a row that showed nothing new. From the sixth on (a tenth of a second at
    // 60 Hz) the loop rests: it runs every second refresh, or as soon as an event comes.
    // Never more than that: the logic catches up at most 50 ms a frame.
    int stillFrames_ = 0;
    static constexpr int kStillFramesBeforeRest = 6;
    static constexpr int kRestPeriods = 2;
    int vsyncSeen_ = 1;
};

} // namespace plat
