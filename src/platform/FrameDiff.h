#pragma once
// Comparing two frames as they are handed to the GPU: which rectangles of the picture
// differ between them. The desktop renderer draws and shows only those; the headless
// renderer works them out the same way, so that tests see what a frame would draw.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Renderer.h"

namespace plat {

// A rectangle of target pixels, y down: [x0, x1) by [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long area() const { return long(x1 - x0) * long(y1 - y0); }
    bool near(const PixelRect& o, int gap) const {
        return x0 <= o.x1 + gap && o.x0 <= x1 + gap && y0 <= o.y1 + gap && o.y0 <= y1 + gap;
    }
    bool contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    void take(const PixelRect& o);
    bool operator==(const PixelRect&) const = default;
};

// One piece of a gathered frame as two frames are compared: a quad (six vertices), a
// batch that is not made of quads, or a clear. `box` holds every pixel it can touch.
struct Piece {
    std::size_t batch = 0, first = 0, count = 0;
    std::uint64_t hash = 0;
    PixelRect box;
};

constexpr PixelRect kWholeTarget{0, 0, kScreenWidth, kScreenHeight};

// Adds `r` to a short list of rectangles, joining it with those it touches or nearly
// touches (a few rectangles are cheaper to redraw than many).
void addRect(std::vector<PixelRect>& rects, PixelRect r);

// One batch of a gathered frame: a draw call, or a clear of the whole target. A frame is
// compared as such batches over vertices that hold our Vertex as `v`.
struct FrameBatch {
    std::uint64_t image = 0, version = 0; // what the texture shows (0: none, the white texel)
    std::uint32_t texture = 0;            // the GPU's name of it, where there is one
    Blend blend = Blend::Solid;
    bool exact = false; // every quad maps texels one to one onto whole pixels
    bool clear = false;
    int r = 0, g = 0, b = 0;
    std::size_t first = 0, count = 0; // vertices
    bool operator==(const FrameBatch&) const = default;
};

// A quick hash to find pieces that may be the same; the bytes are compared before
// anything is taken as the same.
inline std::uint64_t mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A gathered frame: its batches over its vertices, and its pieces as they were last
// compared.
template <class V> struct GatheredFrame {
    std::vector<FrameBatch> batches;
    std::vector<V> vertices;
    std::vector<Piece> pieces;
    void clear() {
        batches.clear();
        vertices.clear();
        pieces.clear();
    }
    // The first `n` batches of both are the same, with the same vertices.
    bool samePrefix(const GatheredFrame& other, std::size_t n) const {
        if (batches.size() < n || other.batches.size() < n) return false;
        if (!std::equal(batches.begin(), batches.begin() + long(n), other.batches.begin())) return false;
        const std::size_t verts = n == 0 ? 0 : batches[n - 1].first + batches[n - 1].count;
        // memcmp may not be handed an empty vector's null data, whatever the length.
        return vertices.size() >= verts && other.vertices.size() >= verts &&
               (verts == 0 || std::memcmp(vertices.data(), other.vertices.data(), verts * sizeof(V)) == 0);
    }
    bool operator==(const GatheredFrame& other) const {
        return batches.size() == other.batches.size() && samePrefix(other, batches.size());
    }
};

// What decides how a batch's pixels come out, apart from its vertices.
inline bool sameLook(const FrameBatch& a, const FrameBatch& b) {
    return a.image == b.image && a.version == b.version && a.texture == b.texture && a.blend == b.blend &&
           a.exact == b.exact && a.clear == b.clear && a.r == b.r && a.g == b.g && a.b == b.b;
}

template <class Frame> std::vector<Piece> piecesOf(const Frame& f) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < f.batches.size(); ++i) {
        const auto& b = f.batches[i];
        std::uint64_t look = 14695981039346656037ull;
        look = mix(look, &b.image, sizeof b.image);
        look = mix(look, &b.version, sizeof b.version);
        look = mix(look, &b.texture, sizeof b.texture);
        if (b.clear) {
            out.push_back(Piece{i, b.first, 0, mix(look, &b.r, sizeof b.r), kWholeTarget});
            continue;
        }
        const std::size_t step = b.count % 6 == 0 ? 6 : b.count;
        for (std::size_t q = 0; q + step <= b.count && step > 0; q += step) {
            const auto* v = &f.vertices[b.first + q];
            float x0 = v[0].v.x, x1 = x0, y0 = v[0].v.y, y1 = y0;
            for (std::size_t k = 1; k < step; ++k) {
                x0 = std::min(x0, v[k].v.x), x1 = std::max(x1, v[k].v.x);
                y0 = std::min(y0, v[k].v.y), y1 = std::max(y1, v[k].v.y);
            }
            // A pixel beyond the vertices on each side: what a triangle may touch, with room.
            const auto clampX = [](float f) { return int(std::clamp(f, -1.0f, float(kScreenWidth) + 1.0f)); };
            const auto clampY = [](float f) {
                return int(std::clamp(f, -1.0f, float(kScreenHeight) + 1.0f));
            };
            PixelRect box{std::max(0, clampX(std::floor(x0)) - 1), std::max(0, clampY(std::floor(y0)) - 1),
                          std::min(kScreenWidth, clampX(std::ceil(x1)) + 1),
                          std::min(kScreenHeight, clampY(std::ceil(y1)) + 1)};
            if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
                box = kWholeTarget;
            out.push_back(Piece{i, b.first + q, step, mix(look, v, step * sizeof *v), box});
        }
    }
    return out;
}

// Marks the pieces of `a` and of `b` that have no partner in the other. Both are walked
// in order, so partners keep their order: a pixel that no marked piece touches is drawn
// by the same pieces in the same order in both, and comes out the same.
template <class Same>
void markUnpaired(std::size_t na, std::size_t nb, Same same, std::vector<char>& da, std::vector<char>& db) {
    constexpr std::size_t kLookAhead = 48;
    std::size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // The nearest point where both agree again: pieces changed, taken out or put in.
        std::size_t skipA = 1, skipB = 1;
        for (std::size_t d = 1; d <= kLookAhead; ++d) {
            if (i + d < na && j + d < nb && same(i + d, j + d)) {
                skipA = skipB = d;
                break;
            }
            if (i + d < na && same(i + d, j)) {
                skipA = d, skipB = 0;
                break;
            }
            if (j + d < nb && same(i, j + d)) {
                skipA = 0, skipB = d;
                break;
            }
        }
        for (std::size_t k = 0; k < skipA; ++k)
            da[i++] = 1;
        for (std::size_t k = 0; k < skipB; ++k)
            db[j++] = 1;
    }
    for (; i < na; ++i)
        da[i] = 1;
    for (; j < nb; ++j)
        db[j] = 1;
}

// True when the batch leaves nothing of what was under it: a clear, or an opaque
// (unblended) upright quad over the whole target.
template <class V> bool coversTarget(const FrameBatch& b, const V* verts) {
    if (b.clear) return true;
    if (b.blend != Blend::Solid || b.count < 6) return false;
    for (std::size_t q = 0; q + 6 <= b.count; q += 6) {
        const V* v = verts + b.first + q;
        float x0 = v[0].v.x, x1 = v[0].v.x, y0 = v[0].v.y, y1 = v[0].v.y;
        bool upright = true;
        for (int i = 1; i < 6; ++i) {
            x0 = std::min(x0, v[i].v.x), x1 = std::max(x1, v[i].v.x);
            y0 = std::min(y0, v[i].v.y), y1 = std::max(y1, v[i].v.y);
        }
        for (int i = 0; i < 6; ++i) {
            const bool onX = v[i].v.x == x0 || v[i].v.x == x1, onY = v[i].v.y == y0 || v[i].v.y == y1;
            upright = upright && onX && onY;
        }
        if (upright && x0 <= 0.0f && y0 <= 0.0f && x1 >= float(kScreenWidth) && y1 >= float(kScreenHeight))
            return true;
    }
    return false;
}

// What a renderer that compares frames drew of the last one: the rectangles it drew in
// (the whole picture for a frame not compared) and the pieces it drew there; none when
// every rectangle came from a kept picture of it (`kept`).
struct FrameParts {
    std::vector<PixelRect> rects;
    int pieces = 0;
    bool kept = false;
};

// Pictures of rectangles of frames drawn before, by what was drawn in them. A frame that
// starts from nothing owes its pixels in a rectangle to the pieces that reach into it
// alone, in their order: where those are the very pieces (the same looks, the same
// vertices) of a kept picture of that rectangle, the pixels are that picture's. An
// animation that comes round again (a fan's blades, a pulse, a bob) is drawn on its first
// rounds and then copied in from what was kept, with no drawing. A rectangle's picture is
// kept from the second time its pieces show (a change that never comes back keeps
// nothing), up to a budget of bytes, the least recently used going first.
class KeptParts {
  public:
    // Rectangles of at most this many pixels are kept, and at most this many bytes of them.
    static constexpr long kMaxPixels = long(kScreenWidth) * kScreenHeight / 8;
    static constexpr std::size_t kBudget = std::size_t(2) << 20;

    // The kept picture of rectangle `r` for the pieces of `f` (their pieces worked out)
    // that reach into it, rows top down; null when there is none. A renderer without
    // pixels gets a non-null pointer too, to nothing.
    template <class Frame> const std::uint32_t* find(const Frame& f, const PixelRect& r) {
        const std::uint64_t h = lookOf(f, r);
        for (Entry& e : entries_)
            if (e.rect == r && e.hash == h && signatureIs(f, r, e.signature)) {
                e.used = ++clock_;
                return e.pixels.data() ? e.pixels.data() : &none_;
            }
        return nullptr;
    }
    // Says that rectangle `r` of the picture, where `f` was drawn, holds `pixels` (rows
    // top down, `stride` pixels apart; null for a renderer without them). Kept when the
    // same pieces showed there not long before.
    template <class Frame>
    void offer(const Frame& f, const PixelRect& r, const std::uint32_t* pixels, long stride) {
        if (r.area() <= 0 || r.area() > kMaxPixels) return;
        const std::uint64_t h = lookOf(f, r);
        if (!seenBefore(r, h)) return;
        for (const Entry& e : entries_)
            if (e.rect == r && e.hash == h && signatureIs(f, r, e.signature)) return;
        Entry e;
        e.rect = r, e.hash = h, e.used = ++clock_;
        signatureOf(f, r, e.signature);
        if (pixels) {
            const auto w = std::size_t(r.x1 - r.x0);
            e.pixels.resize(w * std::size_t(r.y1 - r.y0));
            for (int y = r.y0; y < r.y1; ++y)
                std::memcpy(&e.pixels[std::size_t(y - r.y0) * w], pixels + long(y - r.y0) * stride,
                            w * sizeof(std::uint32_t));
        }
        add(std::move(e));
    }
    void clear();
    std::size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        PixelRect rect;
        std::uint64_t hash = 0, used = 0;
        std::vector<unsigned char> signature; // the pieces in the rectangle, byte for byte
        std::vector<std::uint32_t> pixels;
        std::size_t size() const { return signature.size() + pixels.size() * sizeof(std::uint32_t); }
    };
    // A quick hash of the pieces of `f` that reach into `r`.
    template <class Frame> static std::uint64_t lookOf(const Frame& f, const PixelRect& r) {
        std::uint64_t h = mix(14695981039346656037ull, &r, sizeof r);
        for (const Piece& p : f.pieces)
            if (p.box.near(r, 0)) h = mix(h, &p.hash, sizeof p.hash);
        return h;
    }
    template <class Frame>
    static void signatureOf(const Frame& f, const PixelRect& r, std::vector<unsigned char>& out) {
        out.clear();
        const auto put = [&out](const void* data, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(data);
            out.insert(out.end(), b, b + n);
        };
        for (const Piece& p : f.pieces) {
            if (!p.box.near(r, 0)) continue;
            const FrameBatch& b = f.batches[p.batch];
            const std::uint8_t flags[3] = {std::uint8_t(b.blend), std::uint8_t(b.exact),
                                           std::uint8_t(b.clear)};
            const std::uint64_t count = p.count;
            put(&b.image, sizeof b.image);
            put(&b.version, sizeof b.version);
            put(&b.texture, sizeof b.texture);
            put(flags, sizeof flags);
            const int colour[3] = {b.r, b.g, b.b};
            put(colour, sizeof colour);
            put(&count, sizeof count);
            if (p.count > 0) put(&f.vertices[p.first], p.count * sizeof f.vertices[0]);
        }
    }
    template <class Frame>
    bool signatureIs(const Frame& f, const PixelRect& r, const std::vector<unsigned char>& s) {
        signatureOf(f, r, scratch_);
        return scratch_ == s;
    }
    // True when rectangle `r` showed pieces of hash `h` among the last rectangles offered;
    // remembers them.
    bool seenBefore(const PixelRect& r, std::uint64_t h);
    void add(Entry e);

    std::vector<Entry> entries_;
    std::vector<std::pair<PixelRect, std::uint64_t>> seen_; // a ring
    std::size_t nextSeen_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::vector<unsigned char> scratch_;
    std::uint32_t none_ = 0;
};

// The rectangles where the first `count` pieces of `now` draw other pixels than every
// piece of `was` (both with their pieces worked out); false when they cover most of the
// picture, which is then as cheap to draw whole.
template <class Frame>
bool changedRects(const Frame& was, const Frame& now, std::size_t count, std::vector<PixelRect>& rects) {
    const auto same = [&](std::size_t i, std::size_t j) {
        const Piece &a = was.pieces[i], &b = now.pieces[j];
        return a.hash == b.hash && a.count == b.count &&
               sameLook(was.batches[a.batch], now.batches[b.batch]) &&
               std::memcmp(&was.vertices[a.first], &now.vertices[b.first],
                           a.count * sizeof now.vertices[0]) == 0;
    };
    const std::size_t nw = was.pieces.size();
    std::vector<char> goneOrChanged(nw, 0), newOrChanged(count, 0);
    markUnpaired(nw, count, same, goneOrChanged, newOrChanged);
    rects.clear();
    for (std::size_t i = 0; i < nw; ++i)
        if (goneOrChanged[i]) addRect(rects, was.pieces[i].box);
    for (std::size_t j = 0; j < count; ++j)
        if (newOrChanged[j]) addRect(rects, now.pieces[j].box);
    long area = 0;
    for (const PixelRect& r : rects)
        area += r.area();
    return area <= kWholeTarget.area() * 9 / 10;
}

// What of `now` is drawn when `was` is what the picture holds (null: nothing known):
// nothing for the same frame; else the pieces that reach into the changed rectangles,
// or every piece when the frame does not start from nothing or changes most of it.
// Works out the pieces of `now` (those of `was` must be worked out already).
// With `kept`, a frame whose every changed rectangle has a kept picture draws no pieces,
// and the rectangles of one that draws are offered to it.
template <class Frame> FrameParts partsToDraw(const Frame* was, Frame& now, KeptParts* kept = nullptr) {
    FrameParts out;
    if (was && *was == now) {
        now.pieces = was->pieces;
        return out;
    }
    now.pieces = piecesOf(now);
    const bool fromNothing = !now.batches.empty() && coversTarget(now.batches[0], now.vertices.data());
    if (!was || !fromNothing || !changedRects(*was, now, now.pieces.size(), out.rects)) {
        out.rects.assign(1, kWholeTarget);
    } else if (kept) {
        out.kept = std::all_of(out.rects.begin(), out.rects.end(),
                               [&](const PixelRect& r) { return kept->find(now, r) != nullptr; });
        if (out.kept) return out;
        for (const PixelRect& r : out.rects)
            kept->offer(now, r, nullptr, 0);
    }
    for (const Piece& p : now.pieces)
        for (const PixelRect& r : out.rects)
            if (p.box.near(r, 0)) {
                ++out.pieces;
                break;
            }
    return out;
}

} // namespace plat
