#pragma once
// The drawing layer. The base class keeps the draw state and turns every draw
// call into coloured, textured triangles; backends only put them on screen
// (desktop) or count and record them (headless).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Image.h"

namespace plat {

enum class Blend { Solid, Alpha, Light };

// The logical screen every layout uses.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct DrawState {
    int r = 255, g = 255, b = 255; // clamped to 0..255 when set
    float alpha = 1.0f;            // clamped to 0..1 when set
    Blend blend = Blend::Solid;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;                // degrees, clockwise on screen
    float originX = 0.0f, originY = 0.0f; // added to every position
};

struct Vertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

struct DrawStats {
    int drawCalls = 0;  // batches handed to the GPU (or that would be)
    int quads = 0;      // quads built: images, rectangles, glyphs, lines and points
    int primitives = 0; // every draw call made on the renderer (clears not counted)
};

// One recorded draw call, kept by renderers that record. Positions are as passed in,
// before the state's transform. Line: (x, y) to (w, h). Clear: the colour in r, g, b of `state`.
// ImageRect: the source rectangle in sx, sy, sw, sh.
struct DrawRecord {
    enum Kind { ImageFrame, ImageRect, Rect, Line, Point, Oval, Text, Clear };
    Kind kind = ImageFrame;
    const Image* image = nullptr;
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    DrawState state;
    float sx = 0, sy = 0, sw = 0, sh = 0;
};

// How a frame is shown. A frame holds the display's rate: it returns no sooner than a
// refresh after the one before. Pictures shown between steps of work (the loading bar)
// return at once instead; their caller keeps its own pace.
struct PresentOptions {
    bool HoldRate = true;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draw state.
    const DrawState& state() const { return state_; }
    void setState(const DrawState& s);
    void setColor(int r, int g, int b);
    void setAlpha(float a);
    void setBlend(Blend b) { state_.blend = b; }
    void setScale(float sx, float sy) {
        state_.scaleX = sx;
        state_.scaleY = sy;
    }
    void setRotation(float degrees) { state_.rotation = degrees; }
    void setOrigin(float x, float y) {
        state_.originX = x;
        state_.originY = y;
    }
    void resetState() { state_ = DrawState{}; }
    // Images drawn unturned are cut off above this logical y (pieces dropping into the
    // board come out from under its top edge); the state's resets leave it alone.
    void setClipTop(float y) { clipTop_ = y; }
    void clearClip() { clipTop_ = kNoClip; }

    // A view transform applied after everything else (zooming toward a point):
    // screen = (p - centre) * zoom + centre.
    void setView(float zoom, float centreX, float centreY);
    float viewZoom() const { return viewZoom_; }

    // Drawing. Positions are in logical pixels; the image handle, scale,
    // rotation and origin of the state apply. Rectangles and ovals scale and turn
    // about their top-left corner, lines about their first point; points only move
    // with the origin. Lines and points cover whole pixels, both line ends included.
    void drawImage(const Image& img, float x, float y, int frame = 0);
    // A sub-rectangle (sx, sy, sw, sh) of a frame stretched to w by h at (x, y); the
    // handle is in destination pixels. The source is clipped to the frame (the
    // destination shrinks with it), so neighbouring frames never show.
    void drawImageRect(const Image& img, float x, float y, float w, float h, float sx, float sy, float sw,
                       float sh, int frame = 0);
    void drawRect(float x, float y, float w, float h);
    void drawLine(float x1, float y1, float x2, float y2);
    void drawPoint(float x, float y);
    void drawOval(float x, float y, float w, float h);
    void clear(int r = 0, int g = 0, int b = 0);

    // The built-in Latin-1 image font (UTF-8 text in, code points above 255 shown as '?').
    // Glyphs always blend by their coverage: in solid mode they draw as in alpha mode
    // (a font has no opaque form); light mode stays additive.
    void drawText(std::string_view utf8, float x, float y);
    static int textWidth(std::string_view utf8);
    static int textHeight();

    // Makes the texture of an image exist before its first draw (no-op without a GPU).
    virtual void precache(const Image& img) {}

    // Ends the frame: shows it (desktop) and resets the per-frame statistics.
    virtual void present(const PresentOptions& how) = 0;
    void present() { present(PresentOptions{}); }
    // The logical 800x600 picture as the framebuffer holds it: right after present()
    // that is the last finished frame. False when there is no picture to read.
    virtual bool readFramebuffer(Pixels& out) = 0;

    const DrawStats& frameStats() const { return stats_; }
    const DrawStats& lastFrameStats() const { return lastStats_; }

    // Recording, for tests: every draw call is kept with its state until cleared.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<DrawRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

  protected:
    // Backends receive triangles (3 vertices each) for one texture (null: untextured) and blend.
    virtual void submit(const Image* texture, Blend blend, const Vertex* verts, int count) = 0;
    virtual void clearTarget(int r, int g, int b) = 0;
    // Moves this frame's figures to lastFrameStats() and starts a new batch.
    void endFrameStats();
    // The next submit starts a new batch (a backend flushed for its own reasons).
    void breakBatch() { batchOpen_ = false; }
    DrawStats stats_;

  private:
    void emit(const Image* img, Blend blend, const Vertex* verts, int count);
    void record(DrawRecord::Kind kind, const Image* img, int frame, float x, float y, float w, float h,
                std::string_view text = {});
    // A quad of w by h whose top-left is (x0, y0) in local coordinates, placed at (px, py).
    void quad(const Image* img, Blend blend, float x0, float y0, float w, float h, float u0, float v0,
              float u1, float v1, float px, float py);
    // A quad given in screen pixels, untouched by scale and rotation.
    void screenQuad(const float (&xy)[8]);
    void transform(float& x, float& y) const;
    DrawState state_;
    static constexpr float kNoClip = -1.0e30f;
    float clipTop_ = kNoClip;
    float viewZoom_ = 1.0f, viewCx_ = 0.0f, viewCy_ = 0.0f;
    bool recording_ = false;
    std::vector<DrawRecord> records_;
    DrawStats lastStats_;
    // The batch the last submit belonged to, so draw calls are counted as the GPU sees them.
    bool batchOpen_ = false;
    std::uint64_t batchTexture_ = 0;
    Blend batchBlend_ = Blend::Solid;
};

} // namespace plat
