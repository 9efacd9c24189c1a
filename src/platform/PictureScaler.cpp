#include "platform/PictureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
// The columns of a row smoothed at a time.
constexpr int kGatherColumns = 128;

// A pixel of each of `count` squares of n by 1: the source pixel n times.
template <int N> void fillSquares(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t v = from[i] | kOpaque;
        for (int k = 0; k < N; ++k)
            to[i * N + k] = v;
    }
}

// One window row: two smoothed rows mixed, the bottom one's share w in 256ths, `bytes`
// channels. Processors that take 256 bits at a time do so.
[[gnu::target_clones("avx2", "default")]] void mixRows(const std::uint16_t* top, const std::uint16_t* bottom,
                                                       std::uint16_t wb, std::uint8_t* to, int bytes) {
    const auto wt = std::uint16_t(256 - wb);
    for (int j = 0; j < bytes; ++j)
        to[j] = std::uint8_t(std::uint16_t(top[j] * wt + bottom[j] * wb + 0x80) >> 8);
}

// One source row smoothed along itself: the channels of the two source pixels of each
// window pixel (`left`, `right`) mixed by each channel's weights (`w[0]`, `w[1]`, in 256ths)
// and rounded by `w[2]`, into 16 bits a channel. Every sum stays below 16 bits:
// 255 * 256 + 128 < 65536.
[[gnu::target_clones("avx2", "default")]] void mixColumns(const std::uint8_t* left, const std::uint8_t* right,
                                                          const std::uint16_t* const w[3], std::uint16_t* to,
                                                          int bytes) {
    const std::uint16_t *wl = w[0], *wr = w[1], *round = w[2];
    for (int j = 0; j < bytes; ++j)
        to[j] = std::uint16_t(std::uint16_t(left[j] * wl[j] + right[j] * wr[j] + round[j]) >> 8);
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
    // Each window column's two source columns, and its weights and rounding once for each
    // channel; alpha comes out opaque whatever the source's.
    for (auto& weights : columnWeights_)
        weights.resize(columns_.size() * 4);
    columnSources_.resize(columns_.size() * 2);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columnSources_[2 * i] = std::uint32_t(columns_[i].i0);
        columnSources_[2 * i + 1] = std::uint32_t(columns_[i].i1);
        for (std::size_t k = 0; k < 4; ++k) {
            const bool alpha = k == 3;
            columnWeights_[0][4 * i + k] = alpha ? 0 : std::uint16_t(256 - columns_[i].w);
            columnWeights_[1][4 * i + k] = alpha ? 0 : std::uint16_t(columns_[i].w);
            columnWeights_[2][4 * i + k] = alpha ? 0xFF80 : 0x80;
        }
    }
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
    if (whole_)
        squares(src, srcStride, dst, x0, y0, x1, y1);
    else
        smooth(src, srcStride, dst, x0, y0, x1, y1);
}

void PictureScaler::squares(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1,
                            int y1) const {
    // A row of squares is its source row with each pixel written `whole_` times; the
    // other rows of the squares copy it.
    const int n = whole_;
    const int u0 = x0 - x_, u1 = x1 - x_; // the columns within the picture
    int sy = (y0 - y_) / n, down = (y0 - y_) - sy * n;
    for (int y = y0; y < y1; ++y, ++down) {
        std::uint32_t* to = dst.pixels + std::ptrdiff_t(y) * dst.stride + x_;
        if (down == n) down = 0, ++sy;
        if (down > 0 && y > y0) {
            std::memcpy(to + u0, to - dst.stride + u0, std::size_t(u1 - u0) * sizeof *to);
            continue;
        }
        const std::uint32_t* from = src + std::ptrdiff_t(sy) * srcStride;
        if (n == 1) {
            for (int u = u0; u < u1; ++u)
                to[u] = from[u] | kOpaque;
            continue;
        }
        int s = u0 / n, u = u0;
        // The square the rectangle begins within, then the whole ones, then the one it ends in.
        for (const int end = std::min(u1, (s + 1) * n); u < end; ++u)
            to[u] = from[s] | kOpaque;
        ++s; // the rectangle ends within that square, or the next begins
        const int wholeSquares = (u1 - u) / n;
        if (n == 2)
            fillSquares<2>(from + s, to + u, wholeSquares);
        else if (n == 3)
            fillSquares<3>(from + s, to + u, wholeSquares);
        else
            for (int i = 0; i < wholeSquares; ++i)
                std::fill_n(to + u + i * n, n, from[s + i] | kOpaque);
        s += wholeSquares, u += wholeSquares * n;
        for (; u < u1; ++u)
            to[u] = from[s] | kOpaque;
    }
}

void PictureScaler::smooth(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1,
                           int y1) {
    // Each source row the rectangle reads is smoothed along the row once, into the
    // rectangle's columns, and kept while the next window rows still mix it; each window
    // row then mixes two such rows, a channel at a time in 16 bits (which the compiler
    // does many at once).
    const int n = x1 - x0;
    for (Row& r : kept_) {
        r.source = -1;
        r.channels.resize(std::size_t(n) * 4);
    }
    for (auto& p : pair_)
        p.resize(std::size_t(kGatherColumns));
    std::uint32_t *left = pair_[0].data(), *right = pair_[1].data();
    const std::size_t firstWeight = std::size_t(x0 - x_) * 4;
    const std::uint16_t* const weights[3] = {columnWeights_[0].data() + firstWeight,
                                             columnWeights_[1].data() + firstWeight,
                                             columnWeights_[2].data() + firstWeight};
    const auto smoothed = [&](int source) -> const Row& {
        for (const Row& r : kept_)
            if (r.source == source) return r;
        // The row not asked for last makes way.
        Row& r = kept_[kept_[0].source == lastSource_ ? 1 : 0];
        r.source = source;
        // The two source pixels of each window column side by side, then mixed many
        // channels at a time.
        const std::uint32_t* from = src + std::ptrdiff_t(source) * srcStride;
        // A chunk of columns at a time, so the gathered pixels stay in the nearest cache.
        const std::uint32_t* at = columnSources_.data() + std::size_t(x0 - x_) * 2;
        for (int c0 = 0; c0 < n; c0 += kGatherColumns) {
            const int m = std::min(kGatherColumns, n - c0);
            for (int i = 0; i < m; ++i) {
                left[i] = from[at[2 * (c0 + i)]];
                right[i] = from[at[2 * (c0 + i) + 1]];
            }
            const std::uint16_t* const chunkWeights[3] = {weights[0] + 4 * c0, weights[1] + 4 * c0,
                                                          weights[2] + 4 * c0};
            mixColumns(reinterpret_cast<const std::uint8_t*>(left),
                       reinterpret_cast<const std::uint8_t*>(right), chunkWeights, r.channels.data() + 4 * c0,
                       m * 4);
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
        mixRows(top, bottom, std::uint16_t(row.w),
                reinterpret_cast<std::uint8_t*>(dst.pixels + std::ptrdiff_t(y) * dst.stride + x0), n * 4);
    }
}

} // namespace plat
