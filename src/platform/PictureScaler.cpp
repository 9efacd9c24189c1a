#include "platform/PictureScaler.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRedBlue = 0x00FF00FFu;

// a and b mixed, b's share w in 256ths; red and blue at once (8 bits each, 16 apart).
inline std::uint32_t mixRedBlue(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return ((a * (256 - w) + b * w + 0x00800080u) >> 8) & kRedBlue;
}
inline std::uint32_t mixByte(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return (a * (256 - w) + b * w + 0x80u) >> 8;
}

} // namespace

void PictureScaler::taps(std::vector<Tap>& out, int src, int dst) {
    out.resize(std::size_t(std::max(dst, 0)));
    const double step = double(src) / double(dst);
    for (int i = 0; i < dst; ++i) {
        // Texel centres lie at half texels, as with the renderer's own smoothing.
        const double at = (double(i) + 0.5) * step - 0.5;
        const double base = std::floor(at);
        const int b = int(base);
        out[std::size_t(i)] = {std::clamp(b, 0, src - 1), std::clamp(b + 1, 0, src - 1),
                               std::uint32_t(std::lround((at - base) * 256.0))};
    }
}

void PictureScaler::setLayout(int srcW, int srcH, int x, int y, int w, int h) {
    if (srcW == srcW_ && srcH == srcH_ && x == x_ && y == y_ && w == w_ && h == h_) return;
    srcW_ = srcW, srcH_ = srcH, x_ = x, y_ = y, w_ = w, h_ = h;
    whole_ = wholeNumberScale(srcW, srcH, w, h);
    taps(columns_, srcW, w);
    taps(rows_, srcH, h);
}

// The source pixels [first, last] of one axis that window pixels [from, to) read; the
// picture lies at `at`, `size` pixels long, on that axis.
void PictureScaler::sourceSpan(const std::vector<Tap>& taps, int at, int size, int from, int to, int& first,
                               int& last) const {
    from = std::max(from, at) - at, to = std::min(to, at + size) - at;
    if (from >= to) {
        first = 0, last = -1;
    } else if (whole_) {
        first = from / whole_, last = (to - 1) / whole_;
    } else {
        first = taps[std::size_t(from)].i0, last = taps[std::size_t(to - 1)].i1;
    }
}

void PictureScaler::sourceRows(int y0, int y1, int& first, int& last) const {
    sourceSpan(rows_, y_, h_, y0, y1, first, last);
}

void PictureScaler::sourceColumns(int x0, int x1, int& first, int& last) const {
    sourceSpan(columns_, x_, w_, x0, x1, first, last);
}

void PictureScaler::scale(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1,
                          int y1) {
    x0 = std::max(x0, x_), y0 = std::max(y0, y_);
    x1 = std::min(x1, x_ + w_), y1 = std::min(y1, y_ + h_);
    if (x0 >= x1 || y0 >= y1) return;
    if (whole_) {
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t* from = src + std::ptrdiff_t((y - y_) / whole_) * srcStride;
            std::uint32_t* to = dst.pixels + std::ptrdiff_t(y) * dst.stride;
            for (int x = x0; x < x1; ++x)
                to[x] = from[(x - x_) / whole_] | kOpaque;
        }
        return;
    }
    // Each source row the rectangle reads is smoothed along the row once, into the
    // rectangle's columns, and kept while the next window rows still mix it; each window
    // row then mixes two such rows, a channel at a time in 16 bits (which the compiler
    // does many at once).
    const Tap* columns = columns_.data() - x_;
    const int n = x1 - x0;
    for (Row& r : kept_) {
        r.source = -1;
        r.channels.resize(std::size_t(n) * 4);
    }
    const auto smoothed = [&](int source) -> const Row& {
        for (const Row& r : kept_)
            if (r.source == source) return r;
        // The row not asked for last makes way.
        Row& r = kept_[kept_[0].source == lastSource_ ? 1 : 0];
        r.source = source;
        const std::uint32_t* from = src + std::ptrdiff_t(source) * srcStride;
        std::uint16_t* c = r.channels.data();
        for (int i = 0; i < n; ++i, c += 4) {
            const Tap& t = columns[x0 + i];
            const std::uint32_t a = from[t.i0], b = from[t.i1];
            const std::uint32_t rb = mixRedBlue(a & kRedBlue, b & kRedBlue, t.w);
            c[0] = std::uint16_t(rb & 0xFF);
            c[1] = std::uint16_t(mixByte((a >> 8) & 0xFF, (b >> 8) & 0xFF, t.w));
            c[2] = std::uint16_t(rb >> 16);
            c[3] = 0xFF;
        }
        return r;
    };
    lastSource_ = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap& row = rows_[std::size_t(y - y_)];
        const std::uint16_t* top = smoothed(row.i0).channels.data();
        lastSource_ = row.i0;
        const std::uint16_t* bottom = smoothed(row.i1).channels.data();
        lastSource_ = row.i1;
        const auto wb = std::uint16_t(row.w), wt = std::uint16_t(256 - row.w);
        auto* to = reinterpret_cast<std::uint8_t*>(dst.pixels + std::ptrdiff_t(y) * dst.stride + x0);
        for (int j = 0; j < n * 4; ++j)
            to[j] = std::uint8_t(std::uint16_t(top[j] * wt + bottom[j] * wb + 0x80) >> 8);
    }
}

} // namespace plat
