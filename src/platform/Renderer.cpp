#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/BuiltinFont.h"

namespace plat {

namespace {

constexpr float kPi = 3.14159265358979f;

int clampColour(int c) {
    return std::clamp(c, 0, 255);
}

float clampAlpha(float a) {
    if (!(a >= 0.0f)) return 0.0f; // also NaN
    return std::min(a, 1.0f);
}

// Scale, then rotation (clockwise on a screen whose y grows downwards).
struct Local {
    float sx, sy, c, s;
    explicit Local(const DrawState& st)
        : sx(st.scaleX), sy(st.scaleY), c(std::cos(st.rotation * kPi / 180.0f)),
          s(std::sin(st.rotation * kPi / 180.0f)) {}
    void apply(float lx, float ly, float& x, float& y) const {
        const float px = lx * sx, py = ly * sy;
        x = px * c - py * s;
        y = px * s + py * c;
    }
};

} // namespace

void Renderer::setState(const DrawState& s) {
    state_ = s;
    setColor(s.r, s.g, s.b);
    setAlpha(s.alpha);
}

void Renderer::setColor(int r, int g, int b) {
    state_.r = clampColour(r);
    state_.g = clampColour(g);
    state_.b = clampColour(b);
}

void Renderer::setAlpha(float a) {
    state_.alpha = clampAlpha(a);
}

void Renderer::setView(float zoom, float centreX, float centreY) {
    viewZoom_ = zoom;
    viewCx_ = centreX;
    viewCy_ = centreY;
}

void Renderer::transform(float& x, float& y) const {
    if (viewZoom_ == 1.0f) return;
    x = (x - viewCx_) * viewZoom_ + viewCx_;
    y = (y - viewCy_) * viewZoom_ + viewCy_;
}

void Renderer::record(DrawRecord::Kind kind, const Image* img, int frame, float x, float y, float w, float h,
                      std::string_view text) {
    ++stats_.primitives;
    if (!recording_) return;
    DrawRecord r;
    r.kind = kind;
    r.image = img;
    r.frame = frame;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.text = std::string(text);
    r.state = state_;
    records_.push_back(std::move(r));
}

void Renderer::emit(const Image* img, Blend blend, const Vertex* verts, int count) {
    const std::uint64_t key = img ? img->id() : 0;
    if (!batchOpen_ || key != batchTexture_ || blend != batchBlend_) {
        ++stats_.drawCalls;
        batchOpen_ = true;
        batchTexture_ = key;
        batchBlend_ = blend;
    }
    submit(img, blend, verts, count);
}

void Renderer::quad(const Image* img, Blend blend, float x0, float y0, float w, float h, float u0, float v0,
                    float u1, float v1, float px, float py) {
    const Local local(state_);
    const float ox = px + state_.originX, oy = py + state_.originY;
    const float lx[4] = {x0, x0 + w, x0 + w, x0};
    const float ly[4] = {y0, y0, y0 + h, y0 + h};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    const float r = state_.r / 255.0f, g = state_.g / 255.0f, b = state_.b / 255.0f, a = state_.alpha;
    Vertex corner[4];
    for (int i = 0; i < 4; ++i) {
        float x, y;
        local.apply(lx[i], ly[i], x, y);
        x += ox;
        y += oy;
        transform(x, y);
        corner[i] = Vertex{x, y, us[i], vs[i], r, g, b, a};
    }
    if (clipTop_ > kNoClip && state_.rotation == 0.0f) {
        // Unturned, the quad's corners 0 and 1 share one y and corners 2 and 3 the other.
        float cx = 0.0f, cy = clipTop_;
        transform(cx, cy);
        const float ya = corner[0].y, yb = corner[3].y;
        if (std::max(ya, yb) <= cy) return;
        if (std::min(ya, yb) < cy) {
            const float t = (cy - std::min(ya, yb)) / std::fabs(yb - ya);
            const int top = ya < yb ? 0 : 3, other = ya < yb ? 3 : 0;
            const float v = corner[top].v + (corner[other].v - corner[top].v) * t;
            for (int i : {top, top == 0 ? 1 : 2}) {
                corner[i].y = cy;
                corner[i].v = v;
            }
        }
    }
    const Vertex tri[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
    ++stats_.quads;
    emit(img, blend, tri, 6);
}

void Renderer::screenQuad(const float (&xy)[8]) {
    const float r = state_.r / 255.0f, g = state_.g / 255.0f, b = state_.b / 255.0f, a = state_.alpha;
    Vertex c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = Vertex{xy[i * 2], xy[i * 2 + 1], 0, 0, r, g, b, a};
    const Vertex tri[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    ++stats_.quads;
    emit(nullptr, state_.blend, tri, 6);
}

void Renderer::drawImage(const Image& img, float x, float y, int frame) {
    record(DrawRecord::ImageFrame, &img, frame, x, y, float(img.width()), float(img.height()));
    if (frame < 0 || frame >= img.frameCount() || img.sheet().w <= 0 || img.sheet().h <= 0) return;
    int fx, fy;
    img.frameOrigin(frame, fx, fy);
    const float tw = float(img.sheet().w), th = float(img.sheet().h);
    const float w = float(img.width()), h = float(img.height());
    quad(&img, state_.blend, -img.handleX, -img.handleY, w, h, fx / tw, fy / th, (fx + w) / tw, (fy + h) / th,
         x, y);
}

void Renderer::drawImageRect(const Image& img, float x, float y, float w, float h, float sx, float sy,
                             float sw, float sh, int frame) {
    record(DrawRecord::ImageRect, &img, frame, x, y, w, h);
    if (recording_) {
        auto& r = records_.back();
        r.sx = sx, r.sy = sy, r.sw = sw, r.sh = sh;
    }
    if (frame < 0 || frame >= img.frameCount() || sw <= 0 || sh <= 0 || img.sheet().w <= 0) return;
    // Clip the source to the frame; the destination keeps its pixels-per-texel ratio.
    const float kx = w / sw, ky = h / sh;
    float dx0 = 0, dy0 = 0;
    float s0x = sx, s0y = sy, s1x = sx + sw, s1y = sy + sh;
    if (s0x < 0) dx0 = -s0x * kx, s0x = 0;
    if (s0y < 0) dy0 = -s0y * ky, s0y = 0;
    s1x = std::min(s1x, float(img.width()));
    s1y = std::min(s1y, float(img.height()));
    if (s1x <= s0x || s1y <= s0y) return;
    int fx, fy;
    img.frameOrigin(frame, fx, fy);
    const float tw = float(img.sheet().w), th = float(img.sheet().h);
    quad(&img, state_.blend, dx0 - img.handleX, dy0 - img.handleY, (s1x - s0x) * kx, (s1y - s0y) * ky,
         (fx + s0x) / tw, (fy + s0y) / th, (fx + s1x) / tw, (fy + s1y) / th, x, y);
}

void Renderer::drawRect(float x, float y, float w, float h) {
    record(DrawRecord::Rect, nullptr, 0, x, y, w, h);
    if (w == 0 || h == 0) return;
    quad(nullptr, state_.blend, 0, 0, w, h, 0, 0, 0, 0, x, y);
}

void Renderer::drawLine(float x1, float y1, float x2, float y2) {
    record(DrawRecord::Line, nullptr, 0, x1, y1, x2, y2);
    // The second point follows the state's scale and rotation about the first.
    const Local local(state_);
    float ax = x1 + state_.originX, ay = y1 + state_.originY;
    float dx, dy;
    local.apply(x2 - x1, y2 - y1, dx, dy);
    float bx = ax + dx, by = ay + dy;
    transform(ax, ay);
    transform(bx, by);
    // A one-pixel-wide band through the pixel centres, reaching half a pixel past
    // both ends, so a line covers exactly the pixels from one end to the other.
    ax += 0.5f, ay += 0.5f, bx += 0.5f, by += 0.5f;
    float ux = bx - ax, uy = by - ay;
    const float len = std::sqrt(ux * ux + uy * uy);
    if (len < 1e-6f) {
        ux = 1, uy = 0;
    } else {
        ux /= len, uy /= len;
    }
    const float hx = ux * 0.5f, hy = uy * 0.5f; // half a pixel along
    const float nx = -hy, ny = hx;              // half a pixel across
    const float xy[8] = {ax - hx - nx, ay - hy - ny, bx + hx - nx, by + hy - ny,
                         bx + hx + nx, by + hy + ny, ax - hx + nx, ay - hy + ny};
    screenQuad(xy);
}

void Renderer::drawPoint(float x, float y) {
    record(DrawRecord::Point, nullptr, 0, x, y, 1, 1);
    float px = x + state_.originX, py = y + state_.originY;
    transform(px, py);
    px = std::floor(px);
    py = std::floor(py);
    const float xy[8] = {px, py, px + 1, py, px + 1, py + 1, px, py + 1};
    screenQuad(xy);
}

void Renderer::drawOval(float x, float y, float w, float h) {
    record(DrawRecord::Oval, nullptr, 0, x, y, w, h);
    if (w == 0 || h == 0) return;
    const Local local(state_);
    const float rx = w / 2, ry = h / 2;
    // Enough segments that the rim looks round at its drawn size.
    const float rim = std::max(std::abs(rx * state_.scaleX), std::abs(ry * state_.scaleY)) * viewZoom_;
    // A multiple of four, so the rim touches all four sides of its rectangle.
    const int n = (std::clamp(int(rim * 0.75f), 12, 128) + 3) / 4 * 4;
    const float r = state_.r / 255.0f, g = state_.g / 255.0f, b = state_.b / 255.0f, a = state_.alpha;
    auto at = [&](float lx, float ly) {
        float sx, sy;
        local.apply(lx, ly, sx, sy);
        sx += x + state_.originX;
        sy += y + state_.originY;
        transform(sx, sy);
        return Vertex{sx, sy, 0, 0, r, g, b, a};
    };
    std::vector<Vertex> tris;
    tris.reserve(std::size_t(n) * 3);
    const Vertex centre = at(rx, ry);
    Vertex prev = at(rx + rx, ry);
    for (int i = 1; i <= n; ++i) {
        const float t = 2 * kPi * float(i) / float(n);
        const Vertex next = at(rx + rx * std::cos(t), ry + ry * std::sin(t));
        tris.push_back(centre);
        tris.push_back(prev);
        tris.push_back(next);
        prev = next;
    }
    emit(nullptr, state_.blend, tris.data(), int(tris.size()));
}

void Renderer::clear(int r, int g, int b) {
    r = clampColour(r), g = clampColour(g), b = clampColour(b);
    if (recording_) {
        DrawRecord rec;
        rec.kind = DrawRecord::Clear;
        rec.state = state_;
        rec.state.r = r, rec.state.g = g, rec.state.b = b;
        records_.push_back(std::move(rec));
    }
    breakBatch();
    clearTarget(r, g, b);
}

void Renderer::drawText(std::string_view utf8, float x, float y) {
    const std::vector<std::uint32_t> codes = BuiltinFont::decode(utf8);
    int width = 0;
    for (std::uint32_t c : codes)
        width += BuiltinFont::advance(c);
    record(DrawRecord::Text, nullptr, 0, x, y, float(width), float(BuiltinFont::lineHeight()), utf8);
    const Image& font = BuiltinFont::sheet();
    const Blend blend = state_.blend == Blend::Solid ? Blend::Alpha : state_.blend;
    const float tw = float(font.sheet().w), th = float(font.sheet().h);
    const float cw = float(BuiltinFont::kCellW), ch = float(BuiltinFont::kCellH);
    float pen = 0;
    for (std::uint32_t c : codes) {
        if (c < 32) continue;
        if (c != ' ' && c != 160) {
            int fx, fy;
            font.frameOrigin(int(c), fx, fy);
            quad(&font, blend, pen, 0, cw, ch, fx / tw, fy / th, (fx + cw) / tw, (fy + ch) / th, x, y);
        }
        pen += float(BuiltinFont::advance(c));
    }
}

int Renderer::textWidth(std::string_view utf8) {
    return BuiltinFont::measure(utf8);
}

int Renderer::textHeight() {
    return BuiltinFont::lineHeight();
}

void Renderer::endFrameStats() {
    lastStats_ = stats_;
    stats_ = DrawStats{};
    batchOpen_ = false;
}

} // namespace plat
