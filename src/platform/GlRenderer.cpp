#include "platform/GlRenderer.h"

#include "platform/Backend.h"
#include "platform/StaticLayer.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>

namespace plat {

namespace {

// Textures beyond this are released, least recently drawn first; a released
// texture is made again when its image is next drawn.
constexpr std::size_t kTextureBudget = std::size_t(512) << 20;
// Pixels let go of since the allocator last gave its free pages back to the system; past
// this, it does so at the end of the frame (the pictures of a loading are freed one by
// one, and most of what they leave would otherwise stay with the process).
constexpr std::size_t kGiveBackAfter = std::size_t(4) << 20;
// Pictures not drawn 2 s after the last one was loaded, and at most 4 MB of RGBA
// (1024 x 1024), let go of their pixels until they are drawn. The largest the game
// holds undrawn in a level (a font sheet of 1024 x 580) reads again in about 6 ms,
// about what making its texture costs anyway.
constexpr int kQuietLoadingFrames = 120;
constexpr std::size_t kCheapToReadAgain = std::size_t(4) << 20;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aUvRect;
out vec2 vUv;
out vec4 vColour;
flat out vec4 vUvRect;
void main() {
    // Logical pixels, y down, onto the 800x600 target.
    gl_Position = vec4(aPos.x / 400.0 - 1.0, 1.0 - aPos.y / 300.0, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
    vUvRect = aUvRect;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
flat in vec4 vUvRect;
uniform sampler2D uTexture;
out vec4 outColour;
void main() {
    // Texel centres of the quad's own rectangle bound the lookup.
    outColour = texture(uTexture, clamp(vUv, vUvRect.xy, vUvRect.zw)) * vColour;
}
)";

// The finished picture onto the window: a strip of four corners over the viewport,
// sampled as it is. So plain a shader lets a software renderer take its fast path for
// copying pictures.
const char* kCopyVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 outColour;
void main() {
    outColour = texture(uPicture, vUv);
}
)";

// The finished picture smoothed onto the window at other scales. Where a pixel samples
// is worked out from its own position alone, never from a value interpolated over the
// strip, so a pixel comes out the same whether the window is drawn whole or in parts:
// a software renderer interpolates a shade differently from tile to tile.
const char* kSmoothFragmentShader = R"(#version 330 core
uniform sampler2D uPicture;
uniform vec2 uOrigin; // the picture's lower left corner in the window
uniform vec2 uStep;   // texels per window pixel
out vec4 outColour;
void main() {
    // Texel centres lie at half texels, as with the renderer's own smoothing.
    vec2 at = (gl_FragCoord.xy - uOrigin) * uStep - 0.5;
    vec2 base = floor(at);
    vec2 t = at - base;
    ivec2 last = textureSize(uPicture, 0) - 1;
    ivec2 i0 = clamp(ivec2(base), ivec2(0), last);
    ivec2 i1 = clamp(ivec2(base) + 1, ivec2(0), last);
    vec4 bottom = mix(texelFetch(uPicture, i0, 0), texelFetch(uPicture, ivec2(i1.x, i0.y), 0), t.x);
    vec4 top = mix(texelFetch(uPicture, ivec2(i0.x, i1.y), 0), texelFetch(uPicture, i1, 0), t.x);
    outColour = mix(bottom, top, t.y);
}
)";

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "Ferrow Nib: shader does not compile: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// True when the quad (six vertices) is upright, sits on whole pixels and shows its
// texels one to one: every pixel centre then falls on a texel centre.
bool texelExact(const Vertex* q, int texW, int texH) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    float u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
        u0 = std::min(u0, q[i].u), u1 = std::max(u1, q[i].u);
        v0 = std::min(v0, q[i].v), v1 = std::max(v1, q[i].v);
    }
    constexpr float eps = 1e-3f;
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < eps; };
    if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) return false;
    if (std::fabs((u1 - u0) * float(texW) - (x1 - x0)) > eps ||
        std::fabs((v1 - v0) * float(texH) - (y1 - y0)) > eps)
        return false;
    for (int i = 0; i < 6; ++i) {
        // Upright and unmirrored: the left edge holds the left texels, the top edge the top ones.
        const bool left = std::fabs(q[i].x - x0) < eps, top = std::fabs(q[i].y - y0) < eps;
        if (!left && std::fabs(q[i].x - x1) >= eps) return false;
        if (!top && std::fabs(q[i].y - y1) >= eps) return false;
        if (std::fabs(q[i].u - (left ? u0 : u1)) > eps || std::fabs(q[i].v - (top ? v0 : v1)) > eps)
            return false;
    }
    return true;
}

// What handing one more part of the window to the window system costs, in pixels shown.
constexpr long kHandOverPixels = 128 * 128;

// Joins parts of the window into fewer: each part handed to the window system costs a
// wait for the drawing and a round trip to the display server, about as much as showing
// `handOverPixels` more pixels. Two parts go as one where the pixels between them cost
// less than that (overlapping parts always do). The pixels between are shown again as
// they are: the window holds them already.
void joinParts(std::vector<PixelRect>& parts, long handOverPixels) {
    for (bool joined = true; joined && parts.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i < parts.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !joined; ++j) {
                PixelRect u = parts[i];
                u.take(parts[j]);
                if (u.area() <= parts[i].area() + parts[j].area() + handOverPixels) {
                    parts[i] = u;
                    parts.erase(parts.begin() + long(j));
                    joined = true;
                }
            }
    }
}

void applyBlend(Blend b) {
    switch (b) {
    case Blend::Solid:
        glDisable(GL_BLEND);
        break;
    case Blend::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case Blend::Light:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
}

} // namespace

GlRenderer::~GlRenderer() {
    release();
}

bool GlRenderer::ready() {
    if (!window_.hasContext()) return false;
    if (vao_ && generation_ == window_.contextGeneration()) return !linkFailed_;
    // A new context: whatever we held belonged to the old one and is gone with it.
    forgetObjects();
    pending_.clear();
    gathered_.clear();
    shownValid_ = layerValid_ = backHolds_ = false;
    layerMark_ = -1;
    kept_.clear();
    behind_.clear();
    generation_ = window_.contextGeneration();
    return createObjects();
}

std::uint32_t GlRenderer::link(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint prog = 0;
    if (vs && fs) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::fputs("Ferrow Nib: shader program does not link\n", stderr);
            glDeleteProgram(prog);
            prog = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return prog;
}

// A texture of the game's size with a framebuffer drawing into it; false when the
// framebuffer is not complete.
bool GlRenderer::makeRenderTarget(int filter, std::uint32_t& texture, std::uint32_t& framebuffer) {
    GLuint tex;
    glGenTextures(1, &tex);
    texture = tex;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Laid out as the window's own pixels (blue first): copying the finished picture
    // onto the window then needs no reordering, which a software renderer does far faster.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kScreenWidth, kScreenHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Smoothed at the window's edges, the picture's edge pixels stay their own colour
    // instead of taking in a share of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint fbo;
    glGenFramebuffers(1, &fbo);
    framebuffer = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderer::createObjects() {
    watchGoneImages(true); // their textures go at the end of the frame
    linkFailed_ = false;
    GLuint copyVao;
    glGenVertexArrays(1, &copyVao);
    copyVao_ = copyVao;

    GLuint vao, vbo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    vao_ = vao, vbo_ = vbo;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    // GL takes attribute offsets in pointer form.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    constexpr GLsizei stride = sizeof(GpuVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          (void*)(offsetof(GpuVertex, v) + offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          (void*)(offsetof(GpuVertex, v) + offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(offsetof(GpuVertex, v) + offsetof(Vertex, r)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, u0));
    // NOLINTEND(performance-no-int-to-ptr)

    // Untextured shapes sample one white texel, so every batch runs the same shader.
    GLuint whiteTexture;
    glGenTextures(1, &whiteTexture);
    white_ = whiteTexture;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The picture the game draws into (scaled to the window with smoothing), and the kept
    // picture of the static layer, the same size and format.
    if (!makeRenderTarget(GL_LINEAR, target_, fbo_) ||
        !makeRenderTarget(GL_NEAREST, layerTexture_, layerFbo_)) {
        std::fputs("Ferrow Nib: the offscreen framebuffer cannot be made\n", stderr);
        release();
        return false;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    // The picture stays opaque whatever is drawn into it, so screenshots are too.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// The drawing program is linked when the first picture is drawn or has been shown,
// whichever comes first: a window's first picture (the black one of the start) is a clear
// alone, and on a software renderer its compiling then takes the time that the display's
// rate waits after it anyway. The programs that put the picture on the window are linked
// when the window is first shown through GL: a window shown as a shared picture never
// needs them.
bool GlRenderer::linkPrograms() {
    if (program_) return true;
    if (linkFailed_) return false;
    program_ = link(kVertexShader, kFragmentShader);
    if (!program_) {
        linkFailed_ = true; // nothing draws until the next context
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    return true;
}

bool GlRenderer::linkShowing(bool smoothed) {
    std::uint32_t& prog = smoothed ? smoothProgram_ : copyProgram_;
    if (prog) return true;
    if (linkFailed_) return false;
    prog = link(kCopyVertexShader, smoothed ? kSmoothFragmentShader : kCopyFragmentShader);
    if (!prog) {
        linkFailed_ = true;
        return false;
    }
    glUseProgram(prog);
    glUniform1i(glGetUniformLocation(prog, "uPicture"), 0);
    if (smoothed) {
        smoothOrigin_ = glGetUniformLocation(prog, "uOrigin");
        smoothStep_ = glGetUniformLocation(prog, "uStep");
    }
    return true;
}

void GlRenderer::release() {
    gathered_.clear();
    shown_.clear();
    layer_.clear();
    kept_.clear();
    behind_.clear();
    shownValid_ = layerValid_ = backHolds_ = false;
    if (!window_.hasContext() || generation_ != window_.contextGeneration()) {
        forgetObjects();
        return;
    }
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.name);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (target_) glDeleteTextures(1, &target_);
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
    if (white_) glDeleteTextures(1, &white_);
    if (nearest_) glDeleteSamplers(1, &nearest_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (copyProgram_) glDeleteProgram(copyProgram_);
    if (smoothProgram_) glDeleteProgram(smoothProgram_);
    if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
    forgetObjects();
    pending_.clear();
}

void GlRenderer::forgetObjects() {
    program_ = vao_ = vbo_ = fbo_ = target_ = white_ = nearest_ = layerFbo_ = layerTexture_ = 0;
    copyProgram_ = copyVao_ = smoothProgram_ = 0;
    textures_.clear();
    textureBytes_ = 0;
}

std::uint32_t GlRenderer::textureFor(const Image& img) {
    Texture& t = textures_[img.id()];
    t.lastFrame = frame_;
    t.gatheredIn = frame_;
    const Pixels& px = img.sheet();
    if (t.name && t.version == img.version()) return t.name;
    // Pixels let go when the texture was made last time (the context was lost since,
    // or the texture evicted) are read again.
    img.restorePixels();
    if (px.w <= 0 || px.h <= 0 || px.rgba.size() < std::size_t(px.w) * px.h * 4) return white_;
    const bool fresh = !t.name;
    if (fresh) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int flags = img.flags();
    if (fresh || t.w != px.w || t.h != px.h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.w, px.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
        textureBytes_ -= t.bytes;
        t.bytes = std::size_t(px.w) * px.h * 4 * ((flags & IMG_MIPMAP) ? 4 : 3) / 3;
        textureBytes_ += t.bytes;
        const bool filter = flags & IMG_FILTER;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        (flags & IMG_MIPMAP) ? (filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                             : (filter ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, px.w, px.h, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
    }
    if (flags & IMG_MIPMAP) glGenerateMipmap(GL_TEXTURE_2D);
    t.w = px.w, t.h = px.h;
    t.version = img.version();
    // The texture is a copy of the pixels; a picture read from a file keeps no other.
    if (img.releasePixels()) releasedBytes_ += std::size_t(px.w) * std::size_t(px.h) * 4;
    return t.name;
}

std::uint32_t GlRenderer::resolveTexture(const Image& img) {
    auto it = textures_.find(img.id());
    if (it == textures_.end() || it->second.version != img.version()) {
        // Pixels changed under a running batch: the quads already queued keep the old
        // picture, and so does a gathered frame that used them.
        flush();
        if (gathering_ && it != textures_.end() && it->second.gatheredIn == frame_) stopGathering();
    }
    return textureFor(img);
}

void GlRenderer::precache(const Image& img) {
    if (!ready()) return;
    resolveTexture(img);
}

void GlRenderer::submit(const Image* texture, Blend blend, const Vertex* verts, int count) {
    if (!ready()) return;
    GLuint name = white_;
    if (texture) name = resolveTexture(*texture);
    if (!pending_.empty() && (name != pendingTexture_ || blend != pendingBlend_)) flush();
    if (pending_.empty()) {
        pendingExact_ = true;
        pendingImage_ = texture ? texture->id() : 0;
        pendingVersion_ = texture ? texture->version() : 0;
    }
    pendingTexture_ = name;
    pendingBlend_ = blend;
    const int texW = texture ? texture->sheet().w : 1, texH = texture ? texture->sheet().h : 1;
    // Each quad (six vertices) is bounded by its own texture rectangle, inset to
    // the centres of its edge texels; other triangles may sample the whole texture.
    const int group = texture && count % 6 == 0 ? 6 : count;
    for (int first = 0; first < count; first += group) {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (group == 6) {
            u0 = v0 = 1, u1 = v1 = 0;
            for (int i = first; i < first + 6; ++i) {
                u0 = std::min(u0, verts[i].u), u1 = std::max(u1, verts[i].u);
                v0 = std::min(v0, verts[i].v), v1 = std::max(v1, verts[i].v);
            }
            const float hu = 0.5f / float(texW), hv = 0.5f / float(texH);
            u0 += hu, u1 -= hu, v0 += hv, v1 -= hv;
            if (u0 > u1) u0 = u1 = (u0 + u1) / 2;
            if (v0 > v1) v0 = v1 = (v0 + v1) / 2;
            pendingExact_ = pendingExact_ && texelExact(verts + first, texW, texH);
        } else if (texture) {
            pendingExact_ = false;
        }
        for (int i = first; i < first + group; ++i)
            pending_.push_back(GpuVertex{verts[i], u0, v0, u1, v1});
    }
}

void GlRenderer::flush() {
    if (pending_.empty() || linkFailed_) {
        pending_.clear();
        return;
    }
    Batch b;
    b.image = pendingImage_;
    b.version = pendingVersion_;
    b.texture = pendingTexture_;
    b.blend = pendingBlend_;
    b.exact = pendingExact_;
    if (gathering_) {
        b.first = gathered_.vertices.size();
        b.count = pending_.size();
        gathered_.vertices.insert(gathered_.vertices.end(), pending_.begin(), pending_.end());
        gathered_.batches.push_back(b);
    } else {
        catchUpTarget();
        Frame one;
        b.count = pending_.size();
        one.batches.push_back(b);
        one.vertices.swap(pending_);
        draw(one, 0, 1, fbo_);
        pending_.swap(one.vertices);
    }
    pending_.clear();
}

void GlRenderer::draw(const Frame& f, std::size_t from, std::size_t to, std::uint32_t fbo) {
    if (from >= to) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t v0 = f.batches[from].first, v1 = f.batches[to - 1].first + f.batches[to - 1].count;
    if (v1 > v0)
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr((v1 - v0) * sizeof(GpuVertex)), f.vertices.data() + v0,
                     GL_STREAM_DRAW);
    bool programSet = false;
    for (std::size_t i = from; i < to; ++i) {
        const Batch& b = f.batches[i];
        if (b.clear) {
            clearNow(fbo, b.r, b.g, b.b);
            continue;
        }
        if (!programSet) {
            if (!linkPrograms()) return;
            glUseProgram(program_);
            programSet = true;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBindSampler(0, b.exact ? nearest_ : 0);
        applyBlend(b.blend);
        glDrawArrays(GL_TRIANGLES, GLint(b.first - v0), GLsizei(b.count));
        ++gpuDraws_;
    }
}

void GlRenderer::clearNow(std::uint32_t fbo, int r, int g, int b) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void GlRenderer::clearTarget(int r, int g, int b) {
    if (!ready()) return;
    flush();
    if (!gathering_) {
        catchUpTarget();
        clearNow(fbo_, r, g, b);
        return;
    }
    Batch c;
    c.clear = true;
    c.r = r, c.g = g, c.b = b;
    c.first = gathered_.vertices.size();
    gathered_.batches.push_back(c);
}

void GlRenderer::markStaticLayer() {
    if (!ready() || !gathering_ || layerMark_ >= 0) return;
    flush();
    breakBatch();
    layerMark_ = long(gathered_.batches.size());
}

void GlRenderer::stopGathering() {
    if (!gathering_) return;
    flush();
    gathering_ = false;
    catchUpTarget();
    draw(gathered_, 0, gathered_.batches.size(), fbo_);
    gathered_.clear();
    layerMark_ = -1;
    shownValid_ = false;
}

void GlRenderer::copyLayer(std::uint32_t from, std::uint32_t to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, kScreenWidth, kScreenHeight, 0, 0, kScreenWidth, kScreenHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

long GlRenderer::mend(const Frame& f, std::size_t from, std::size_t to, const std::vector<PixelRect>& rects,
                      std::uint32_t fbo, std::uint32_t under) {
    glEnable(GL_SCISSOR_TEST);
    const auto scissor = [](const PixelRect& r) {
        glScissor(r.x0, kScreenHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    };
    // Every copy first: a copy waits for the drawing queued before it, so copies
    // between draws would hold the renderer up once a rectangle.
    if (under) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, under);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        for (const PixelRect& r : rects) {
            if (r.area() <= 0) continue;
            scissor(r);
            const int y0 = kScreenHeight - r.y1, y1 = kScreenHeight - r.y0;
            glBlitFramebuffer(r.x0, y0, r.x1, y1, r.x0, y0, r.x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    // Then each rectangle: the pieces that reach into it, drawn only there.
    Frame part;
    long pixels = 0;
    for (const PixelRect& r : rects) {
        if (r.area() <= 0) continue;
        pixels += r.area();
        part.clear();
        for (std::size_t i = from; i < to; ++i) {
            const Piece& p = f.pieces[i];
            if (!p.box.near(r, 0)) continue;
            const Batch& batch = f.batches[p.batch];
            if (part.batches.empty() || !sameLook(part.batches.back(), batch)) {
                Batch b = batch;
                b.first = part.vertices.size();
                b.count = 0;
                part.batches.push_back(b);
            }
            part.vertices.insert(part.vertices.end(), f.vertices.begin() + long(p.first),
                                 f.vertices.begin() + long(p.first + p.count));
            part.batches.back().count += p.count;
        }
        scissor(r);
        draw(part, 0, part.batches.size(), fbo);
    }
    glDisable(GL_SCISSOR_TEST);
    return pixels;
}

void GlRenderer::drawGathered(const std::vector<PixelRect>* changed) {
    catchUpTarget();
    const std::size_t n = gathered_.batches.size();
    // Kept pictures are only of frames that start from nothing: a clear or an opaque
    // picture over the whole target, so that the picture below never matters.
    const bool fromNothing = n > 0 && coversTarget(gathered_.batches[0], gathered_.vertices.data());
    const std::size_t mark = layerMark_ > 0 ? std::size_t(layerMark_) : 0;
    // The pieces of the layer come first.
    std::size_t layerPieces = 0;
    while (layerPieces < gathered_.pieces.size() && gathered_.pieces[layerPieces].batch < mark)
        ++layerPieces;
    bool layerReady = false; // layerTexture_ holds this frame's layer
    if (mark > 0 && fromNothing) {
        const bool same = layer_.batches.size() == mark && gathered_.samePrefix(layer_, mark);
        if (same) {
            // Kept from the second frame on that shows it: a layer that changes every
            // frame (a fade, a slide) costs nothing more than drawing it.
            if (!layerValid_) {
                draw(gathered_, 0, mark, layerFbo_);
                layerValid_ = true;
            } else {
                lastResult_ = FrameResult::FromLayer;
            }
            layerReady = true;
        } else {
            // A small change (a gunk cleared, a cell lit): the kept picture is mended where
            // it changed, or, not holding the old layer, drawn whole. A change to most of
            // the picture (a fade, a zoom) is drawn straight into the frame.
            std::vector<PixelRect> rects;
            layerReady = plat::changedRects(layer_, gathered_, layerPieces, rects);
            if (layerReady) {
                if (layerValid_) {
                    mendedPixels_ = mend(gathered_, 0, layerPieces, rects, layerFbo_, 0);
                    lastResult_ = FrameResult::LayerMended;
                } else {
                    draw(gathered_, 0, mark, layerFbo_);
                }
            }
            layerValid_ = layerReady;
            const std::size_t verts = gathered_.batches[mark - 1].first + gathered_.batches[mark - 1].count;
            layer_.batches.assign(gathered_.batches.begin(), gathered_.batches.begin() + long(mark));
            layer_.vertices.assign(gathered_.vertices.begin(), gathered_.vertices.begin() + long(verts));
            layer_.pieces.assign(gathered_.pieces.begin(), gathered_.pieces.begin() + long(layerPieces));
        }
    }
    // The offscreen picture still holds the frame before: only where this one differs
    // is drawn, from the kept layer when there is one.
    if (changed) {
        redrawnPixels_ =
            layerReady ? mend(gathered_, layerPieces, gathered_.pieces.size(), *changed, fbo_, layerFbo_)
                       : mend(gathered_, 0, gathered_.pieces.size(), *changed, fbo_, 0);
        changed_ = *changed;
        return;
    }
    if (layerReady) {
        copyLayer(layerFbo_, fbo_);
        draw(gathered_, mark, n, fbo_);
        return;
    }
    draw(gathered_, 0, n, fbo_);
}

bool GlRenderer::fromKeptParts(const std::vector<PixelRect>& changed) {
    // Only while our copy of the picture is what the window shows, and the window takes
    // the next one from it at the same size.
    int dw, dh;
    window_.drawableSize(dw, dh);
    if (!shownByPicture_ || !backHolds_ || !window_.picture() || dw != shownW_ || dh != shownH_) return false;
    // The kept layer stays as it is: it must be this frame's.
    const std::size_t mark = layerMark_ > 0 ? std::size_t(layerMark_) : 0;
    if (mark > 0 && !(layerValid_ && layer_.batches.size() == mark && gathered_.samePrefix(layer_, mark)))
        return false;
    std::vector<const std::uint32_t*> found;
    for (const PixelRect& r : changed) {
        const std::uint32_t* pixels = kept_.find(gathered_, r);
        if (!pixels) return false;
        found.push_back(pixels);
    }
    constexpr std::size_t kMostBehind = 32;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const PixelRect& r = changed[i];
        const auto w = std::size_t(r.x1 - r.x0);
        for (int y = r.y0; y < r.y1; ++y)
            std::memcpy(&mirror_[std::size_t(kScreenHeight - 1 - y) * kScreenWidth + std::size_t(r.x0)],
                        found[i] + std::size_t(y - r.y0) * w, w * sizeof(std::uint32_t));
        // The offscreen picture is mended from our copy before it is next drawn or read:
        // only these rectangles, where the copy is sure to hold the picture.
        if (std::none_of(behind_.begin(), behind_.end(),
                         [&r](const PixelRect& o) { return o.contains(r); })) {
            if (behind_.size() >= kMostBehind) catchUpTarget();
            behind_.push_back(r);
        }
    }
    changed_ = changed;
    redrawnPixels_ = 0;
    lastResult_ = FrameResult::FromKeptParts;
    return true;
}

void GlRenderer::offerKeptParts(const std::vector<PixelRect>& read) {
    if (!changedKnown_ || lastResult_ == FrameResult::FromKeptParts) return;
    for (const PixelRect& r : changed_) {
        if (std::none_of(read.begin(), read.end(), [&r](const PixelRect& o) { return o.contains(r); }))
            continue;
        // Rows top down: up through our copy.
        kept_.offer(shown_, r,
                    &mirror_[std::size_t(kScreenHeight - 1 - r.y0) * kScreenWidth + std::size_t(r.x0)],
                    -long(kScreenWidth));
    }
}

void GlRenderer::catchUpTarget() {
    if (behind_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, target_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kScreenWidth);
    for (const PixelRect& r : behind_) {
        const int glRow = kScreenHeight - r.y1;
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, glRow, r.x1 - r.x0, r.y1 - r.y0, GL_BGRA, GL_UNSIGNED_BYTE,
                        &mirror_[std::size_t(glRow) * kScreenWidth + std::size_t(r.x0)]);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    behind_.clear();
}

void GlRenderer::present(const PresentOptions& how) {
    bool drewNothing = false;
    if (ready()) {
        flush();
        lastResult_ = FrameResult::Drawn;
        redrawnPixels_ = kWholeTarget.area();
        changed_.assign(1, kWholeTarget);
        changedKnown_ = false;
        shownPixels_ = 0;
        if (!gathering_) {
            shownValid_ = false;
        } else if (shownValid_ && gathered_ == shown_) {
            lastResult_ = FrameResult::Unchanged;
            redrawnPixels_ = 0;
            changed_.clear();
        } else {
            gathered_.pieces = piecesOf(gathered_);
            const bool fromNothing =
                !gathered_.batches.empty() && coversTarget(gathered_.batches[0], gathered_.vertices.data());
            std::vector<PixelRect> rects;
            changedKnown_ = fromNothing && shownValid_ &&
                            plat::changedRects(shown_, gathered_, gathered_.pieces.size(), rects);
            if (!changedKnown_ || !fromKeptParts(rects)) drawGathered(changedKnown_ ? &rects : nullptr);
            std::swap(shown_, gathered_);
            shownValid_ = true;
        }
        handOvers_ = 0;
        int dw, dh;
        window_.drawableSize(dw, dh);
        // The same picture again needs no showing, unless the window lost its contents.
        const bool exposed = window_.takeExposed();
        if (lastResult_ == FrameResult::Unchanged && !exposed && dw == shownW_ && dh == shownH_) {
            drewNothing = true;
        } else {
            // A window that lost its picture or changed its size is shown whole, and so is
            // one shown the other way the last time.
            WindowPicture* picture = window_.picture();
            if (exposed || dw != shownW_ || dh != shownH_ || (picture != nullptr) != shownByPicture_)
                backHolds_ = false;
            shownByPicture_ =
                picture && showPicture(*picture, dw, dh, lastResult_ != FrameResult::FromKeptParts);
            if (!shownByPicture_) {
                if (picture) backHolds_ = false; // the server refused the picture: GL from now on
                if (window_.showsParts() && !window_.backBufferFits()) window_.renewBackBuffer();
                showTarget(dw, dh);
            }
            shownW_ = dw, shownH_ = dh;
        }
    }
    gathered_.clear();
    layerMark_ = -1;
    gathering_ = caching_;
    if (window_.hasContext() && vao_) linkPrograms(); // after the first picture is out
    lastWait_ = {};
    if (how.HoldRate) {
        const auto before = std::chrono::steady_clock::now();
        limitFrameRate(drewNothing);
        lastWait_ = std::chrono::steady_clock::now() - before;
    } else {
        nextFrame_ = {};
        lastPresent_ = std::chrono::steady_clock::now();
    }
    lastGpuDraws_ = gpuDraws_;
    gpuDraws_ = 0;
    ++frame_;
    evictTextures();
    endFrameStats();
}

std::vector<PixelRect> GlRenderer::changedParts(const Letterbox& lb, bool wholeScale) const {
    // A changed pixel of the picture covers its scaled square of the window; smoothed,
    // also the window pixels that mix it with a neighbour, a texel further out. And a
    // pixel more around for rounding.
    std::vector<PixelRect> parts;
    const int reach = wholeScale ? 0 : 1;
    const double sx = double(lb.w) / kScreenWidth, sy = double(lb.h) / kScreenHeight;
    for (const PixelRect& r : changed_) {
        PixelRect w{lb.x + int(std::floor(double(r.x0 - reach) * sx)) - 1,
                    lb.y + int(std::floor(double(r.y0 - reach) * sy)) - 1,
                    lb.x + int(std::ceil(double(r.x1 + reach) * sx)) + 1,
                    lb.y + int(std::ceil(double(r.y1 + reach) * sy)) + 1};
        w.x0 = std::max(w.x0, lb.x), w.y0 = std::max(w.y0, lb.y);
        w.x1 = std::min(w.x1, lb.x + lb.w), w.y1 = std::min(w.y1, lb.y + lb.h);
        if (w.x0 < w.x1 && w.y0 < w.y1) parts.push_back(w);
    }
    joinParts(parts, kHandOverPixels);
    return parts;
}

bool GlRenderer::showPicture(WindowPicture& picture, int dw, int dh, bool readBack) {
    if (!picture.fit(dw, dh)) return false;
    const Letterbox lb = letterboxFor(dw, dh);
    scaler_.setLayout(kScreenWidth, kScreenHeight, lb.x, lb.y, lb.w, lb.h);
    const bool wholeScale = wholeNumberScale(kScreenWidth, kScreenHeight, lb.w, lb.h) != 0;
    // Scaling a pixel costs the same whether it is part of the whole or not: the whole
    // window goes only when the parts would cover it, or it holds nothing of ours yet.
    std::vector<PixelRect> parts;
    long area = 0;
    if (backHolds_) {
        parts = changedParts(lb, wholeScale);
        for (const PixelRect& w : parts)
            area += w.area();
    }
    if (!backHolds_ || area >= long(dw) * dh) parts.assign(1, PixelRect{0, 0, dw, dh});
    // The picture's pixels those parts read, from the offscreen picture into our copy of
    // it, whose rows run bottom up as GL keeps them (unless the copy holds them already).
    mirror_.resize(std::size_t(kScreenWidth) * kScreenHeight);
    if (readBack || !backHolds_) {
        catchUpTarget();
        std::vector<PixelRect> read;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, kScreenWidth);
        for (const PixelRect& w : parts) {
            int r0, r1, c0, c1;
            scaler_.sourceRows(w.y0, w.y1, r0, r1);
            scaler_.sourceColumns(w.x0, w.x1, c0, c1);
            if (r0 > r1 || c0 > c1) continue;
            const int glRow = kScreenHeight - 1 - r1;
            glReadPixels(c0, glRow, c1 - c0 + 1, r1 - r0 + 1, GL_BGRA, GL_UNSIGNED_BYTE,
                         &mirror_[std::size_t(glRow) * kScreenWidth + std::size_t(c0)]);
            read.push_back(PixelRect{c0, r0, c1 + 1, r1 + 1});
        }
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        offerKeptParts(read);
    }
    const std::uint32_t* top = &mirror_[std::size_t(kScreenHeight - 1) * kScreenWidth];
    const PixelSpan span = picture.span();
    shownPixels_ = 0;
    for (const PixelRect& w : parts) {
        scaler_.scale(top, -kScreenWidth, span, w.x0, w.y0, w.x1, w.y1);
        picture.put(w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
        shownPixels_ += w.area();
    }
    picture.finish();
    handOvers_ = int(parts.size());
    backHolds_ = true;
    backSmoothing_ = Smoothing::Exact;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void GlRenderer::showTarget(int dw, int dh) {
    catchUpTarget();
    const Letterbox lb = letterboxFor(dw, dh);
    // Whole-number scales take the nearest texel: each pixel becomes a square of
    // pixels, sharp and cheaper than filtering.
    const bool wholeScale = wholeNumberScale(kScreenWidth, kScreenHeight, lb.w, lb.h) != 0;
    // The parts of the window that change; all of it unless its back buffer still holds
    // the picture before (it is then only ever shown in parts, never swapped).
    bool all = !window_.showsParts() || !backHolds_;
    std::vector<PixelRect> parts;
    if (!all) {
        parts = changedParts(lb, wholeScale);
        long area = 0;
        for (const PixelRect& w : parts)
            area += w.area();
        // Smoothing parts exactly costs a software renderer over twice what its own
        // smoothing of the whole does per pixel: from half the picture on (a transition,
        // a fade), the whole is drawn the quick way.
        const long whole = long(lb.w) * lb.h;
        all = area >= whole || (!wholeScale && !exactOnly_ && area * 2 >= whole);
    }
    // (Whole-number scales smooth nothing; they count as quick.)
    const Smoothing smoothing = wholeScale || (all && !exactOnly_) ? Smoothing::Quick : Smoothing::Exact;
    if (!all && !wholeScale && backSmoothing_ != Smoothing::Exact) {
        // The window holds the quick smoothing: parts smoothed exactly would show a seam
        // of a shade against it, so the whole is smoothed exactly once.
        all = true;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glViewport(0, 0, dw, dh);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Only bars need clearing; a picture that fills the window covers every pixel
    // (a full clear is a noticeable share of a frame on a software renderer).
    if (all && (lb.x != 0 || lb.y != 0 || lb.w != dw || lb.h != dh)) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL counts rows from the bottom; the bars are even, so only y flips.
    const int y0 = dh - lb.y - lb.h;
    glViewport(lb.x, y0, lb.w, lb.h);
    const bool copied = wholeScale || smoothing == Smoothing::Quick;
    if (!linkShowing(!copied)) return;
    glDisable(GL_BLEND);
    glBindVertexArray(copyVao_);
    glBindTexture(GL_TEXTURE_2D, target_);
    if (copied) {
        glUseProgram(copyProgram_);
        glBindSampler(0, wholeScale ? nearest_ : 0);
    } else {
        glUseProgram(smoothProgram_);
        glUniform2f(smoothOrigin_, float(lb.x), float(y0));
        glUniform2f(smoothStep_, float(kScreenWidth) / float(lb.w), float(kScreenHeight) / float(lb.h));
    }
    backSmoothing_ = smoothing;
    shownPixels_ = long(dw) * dh;
    if (all) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    } else {
        shownPixels_ = 0;
        for (const PixelRect& w : parts)
            shownPixels_ += w.area();
        // The same strip over the whole picture, kept to the changed parts: the pixels
        // inside come out as drawing it whole makes them.
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& w : parts) {
            glScissor(w.x0, dh - w.y1, w.x1 - w.x0, w.y1 - w.y0);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindSampler(0, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (!window_.showsParts()) {
        window_.swap();
        handOvers_ = 1;
    } else if (all) {
        window_.showPart(0, 0, dw, dh);
        backHolds_ = true;
        handOvers_ = 1;
    } else {
        for (const PixelRect& w : parts)
            window_.showPart(w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0);
        handOvers_ = int(parts.size());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
}

void GlRenderer::limitFrameRate(bool drewNothing) {
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / window_.refreshRate()));
    // A swap that should wait for the display but keeps coming back long before its
    // next frame waits for nothing (a virtual or remote display, some drivers): from
    // then on the loop sleeps to the display's rate as in mode -1.
    const int mode = window_.vsync();
    if (mode != vsyncSeen_) {
        vsyncSeen_ = mode;
        quickSwaps_ = 0;
        swapsDoNotBlock_ = false;
    }
    const auto now = steady_clock::now();
    if (mode == 1 && !drewNothing && !swapsDoNotBlock_) {
        const bool quick = lastPresent_ != steady_clock::time_point{} && now - lastPresent_ < period * 3 / 4;
        quickSwaps_ = quick ? quickSwaps_ + 1 : 0;
        swapsDoNotBlock_ = quickSwaps_ >= 8;
    }
    // Mode -1 holds the display's rate by sleeping; so does a frame with nothing new
    // (no swap waited), a window shown in parts (no swap at all), and a minimised
    // window, whose swaps may not wait for anything.
    const bool hold = mode == -1 || drewNothing || window_.isMinimised() ||
                      (mode == 1 && (swapsDoNotBlock_ || window_.showsParts()));
    if (!hold) {
        nextFrame_ = {};
        lastPresent_ = now;
        return;
    }
    if (drewNothing && (!window_.hasFocus() || window_.isMinimised())) {
        // In the background with nothing new to show: wait for the window's events
        // instead, a few times a second at most, so that a suspended game costs nothing.
        window_.waitForEvent(100);
        nextFrame_ = {};
        lastPresent_ = steady_clock::now();
        return;
    }
    // The first frame held, and one that came more than a period after the last (the
    // loading's pictures, a long first draw), start the rate from now: it is the frame
    // after them that waits, not the loop right after them.
    const bool afresh = nextFrame_ == steady_clock::time_point{} || now - nextFrame_ > period;
    if (afresh) nextFrame_ = now;
    stillFrames_ = drewNothing ? stillFrames_ + 1 : 0;
    if (stillFrames_ < kStillFramesBeforeRest) {
        if (afresh) {
            lastPresent_ = now;
            return;
        }
        nextFrame_ += period;
        std::this_thread::sleep_until(nextFrame_);
    } else {
        // A screen at rest is looked at less often, and at once when the player moves
        // the pointer or presses something: a change of its own shows a refresh later
        // at most, and the moment one shows the loop is back at the display's rate.
        // Never sooner than a refresh, however many events come.
        const auto earliest = nextFrame_ + period;
        nextFrame_ += period * kRestPeriods;
        const auto left = duration_cast<milliseconds>(nextFrame_ - steady_clock::now()).count();
        if (left > 0) window_.waitForEvent(int(left));
        if (steady_clock::now() < nextFrame_) {
            std::this_thread::sleep_until(earliest);
            nextFrame_ = earliest;
        }
    }
    lastPresent_ = steady_clock::now();
}

void GlRenderer::evictTextures() {
    // The textures of pictures that are gone: nothing can draw them again. The driver's
    // copies go back to the system with the pixels let go of.
    for (const std::uint64_t id : takeGoneImages()) {
        const auto it = textures_.find(id);
        if (it == textures_.end()) continue;
        if (it->second.name) glDeleteTextures(1, &it->second.name);
        textureBytes_ -= it->second.bytes;
        releasedBytes_ += it->second.bytes;
        textures_.erase(it);
    }
    if (const std::uint64_t loads = picturesLoaded(); loads != loadsSeen_) {
        loadsSeen_ = loads;
        quietFrames_ = 0;
    } else if (quietFrames_ < kQuietLoadingFrames && ++quietFrames_ == kQuietLoadingFrames) {
        releasedBytes_ += releaseUndrawnPictures(kCheapToReadAgain);
    }
    if (releasedBytes_ >= kGiveBackAfter) {
        malloc_trim(0);
        releasedBytes_ = 0;
    }
    if (textureBytes_ <= kTextureBudget) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge; // last frame, id
    for (const auto& [id, t] : textures_)
        byAge.emplace_back(t.lastFrame, id);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [last, id] : byAge) {
        if (textureBytes_ <= kTextureBudget || last + 1 >= frame_) break;
        Texture& t = textures_[id];
        glDeleteTextures(1, &t.name);
        textureBytes_ -= t.bytes;
        textures_.erase(id);
    }
}

bool GlRenderer::readFramebuffer(Pixels& out) {
    if (!ready()) return false;
    // Right after present() the target holds the frame on screen; in the middle of a
    // frame it holds what was drawn so far, as it always did.
    if (!pending_.empty() || !gathered_.batches.empty()) stopGathering();
    flush();
    breakBatch();
    catchUpTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Straight into the caller's buffer, which a caller reading frame after frame keeps:
    // no picture-sized allocation (and its page faults) per read. The rows come bottom
    // up and are turned over in place.
    out.w = kScreenWidth;
    out.h = kScreenHeight;
    out.rgba.resize(std::size_t(kScreenWidth) * kScreenHeight * 4);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    const std::size_t row = std::size_t(kScreenWidth) * 4;
    for (int y = 0; y < kScreenHeight / 2; ++y)
        std::swap_ranges(&out.rgba[std::size_t(y) * row], &out.rgba[std::size_t(y) * row] + row,
                         &out.rgba[std::size_t(kScreenHeight - 1 - y) * row]);
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

} // namespace plat

namespace plat {

void markStaticLayer() {
    if (!hasBackend()) return;
    if (auto* gl = dynamic_cast<GlRenderer*>(&backend().renderer())) gl->markStaticLayer();
}

} // namespace plat
