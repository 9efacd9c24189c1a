#pragma once
// The desktop renderer: OpenGL 3.3 core. Everything is drawn into an 800x600
// offscreen framebuffer, which present() scales, letterboxed, onto the window.
// Quads sharing a texture and blend mode go to the GPU as one draw call.
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"
#include "platform/SdlWindow.h"

namespace plat {

class GlRenderer : public Renderer {
  public:
    explicit GlRenderer(SdlWindow& window) : window_(window) {}
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void present() override;
    bool readFramebuffer(Pixels& out) override;
    void precache(const Image& img) override;

    // Frees every GL object; call while the context still exists.
    void release();

    // glDrawArrays calls of the last finished frame; equals lastFrameStats().drawCalls.
    int gpuDrawCalls() const { return lastGpuDraws_; }

    // Textures the renderer keeps, and their bytes (for the debug panel).
    int textureCount() const { return int(textures_.size()); }
    std::size_t textureBytes() const { return textureBytes_; }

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
    };
    bool ready();
    bool createObjects();
    void flush();
    std::uint32_t textureFor(const Image& img);
    void evictTextures();
    void limitFrameRate();

    SdlWindow& window_;
    std::uint64_t generation_ = 0; // of the context the objects below belong to
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, fbo_ = 0, target_ = 0, white_ = 0;
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::size_t textureBytes_ = 0;
    std::uint64_t frame_ = 0;
    int gpuDraws_ = 0, lastGpuDraws_ = 0;

    std::vector<GpuVertex> pending_;
    std::uint32_t pendingTexture_ = 0;
    Blend pendingBlend_ = Blend::Solid;
    // A batch whose every quad maps texels one to one onto whole pixels samples with
    // the nearest texel: the same picture as filtering, at a fraction of the cost on a
    // software renderer.
    bool pendingExact_ = true;
    std::uint32_t nearest_ = 0; // the sampler object for such batches

    std::chrono::steady_clock::time_point nextFrame_{};
};

} // namespace plat
