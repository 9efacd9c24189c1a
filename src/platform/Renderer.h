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
    int r = 255, g = 255, b = 255;  // clamped to 0..255 when set
    float alpha = 1.0f;             // clamped to 0..1 when set
    Blend blend = Blend::Solid;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise on screen
    float originX = 0.0f, originY = 0.0f;  // added to every position
};

struct Vertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

struct DrawStats {
    int drawCalls = 0;  // batches handed to the GPU (or that would be)
    int quads = 0;      // images and rectangles drawn
    int primitives = 0; // every draw call made on the renderer
};

// One recorded draw call, kept by renderers that record.
struct DrawRecord {
    enum Kind { ImageFrame, ImageRect, Rect, Line, Point, Oval, Text, Clear } kind;
    const Image* image = nullptr;
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    DrawState state;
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
    void setScale(float sx, float sy) { state_.scaleX = sx; state_.scaleY = sy; }
    void setRotation(float degrees) { state_.rotation = degrees; }
    void setOrigin(float x, float y) { state_.originX = x; state_.originY = y; }
    void resetState() { state_ = DrawState{}; }

    // A view transform applied after everything else (zooming toward a point):
    // screen = (p - centre) * zoom + centre.
    void setView(float zoom, float centreX, float centreY);
    float viewZoom() const { return viewZoom_; }

    // Drawing. Positions are in logical pixels; the image handle, scale,
    // rotation and origin of the state apply.
    void drawImage(const Image& img, float x, float y, int frame = 0);
    // A sub-rectangle (sx, sy, sw, sh) of a frame stretched to w by h at (x, y).
    void drawImageRect(const Image& img, float x, float y, float w, float h, float sx, float sy, float sw,
                       float sh, int frame = 0);
    void drawRect(float x, float y, float w, float h);
    void drawLine(float x1, float y1, float x2, float y2);
    void drawPoint(float x, float y);
    void drawOval(float x, float y, float w, float h);
    void clear(int r = 0, int g = 0, int b = 0);

    // The built-in Latin-1 image font (UTF-8 text in, code points above 255 shown as '?').
    void drawText(std::string_view utf8, float x, float y);
    static int textWidth(std::string_view utf8);
    static int textHeight();

    // Ends the frame: shows it (desktop) and resets the per-frame statistics.
    virtual void present() = 0;
    // The logical 800x600 picture of the last finished frame.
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
    void endFrameStats();
    DrawStats stats_;

  private:
    void record(DrawRecord::Kind kind, const Image* img, int frame, float x, float y, float w, float h,
                std::string_view text = {});
    void quad(const Image* img, float x0, float y0, float w, float h, float u0, float v0, float u1,
              float v1, float px, float py);
    void transform(float& x, float& y) const;
    DrawState state_;
    float viewZoom_ = 1.0f, viewCx_ = 0.0f, viewCy_ = 0.0f;
    bool recording_ = false;
    std::vector<DrawRecord> records_;
    DrawStats lastStats_;
};

}  // namespace plat
