#pragma once
// The finished 800x600 picture scaled into its letterbox on the processor, for windows
// that take their pixels straight from us (a software renderer's window): smoothed
// (bilinear) at other than whole-number scales, each pixel a square of pixels at whole
// ones. Every window pixel is worked out from its own position alone, so a rectangle
// scaled on its own comes out to the bit as it does in the whole window.
#include <cstdint>
#include <vector>

namespace plat {

// Pixels are 32-bit words laid out as the window's (blue in the low byte); rows top-down.
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int stride = 0; // pixels from one row to the next
};

// The whole number n for which a srcW by srcH picture fills w by h with each of its pixels
// an n by n square; 0 when there is none (the picture is then smoothed).
inline int wholeNumberScale(int srcW, int srcH, int w, int h) {
    return w % srcW == 0 && h % srcH == 0 && w / srcW == h / srcH ? w / srcW : 0;
}

class PictureScaler {
  public:
    // The picture is srcW by srcH; it lands at (x, y), w by h pixels of the window.
    void setLayout(int srcW, int srcH, int x, int y, int w, int h);
    // Scales into the window rectangle [x0, x1) by [y0, y1), clipped to the letterbox;
    // the bars are left alone. Every pixel written is opaque.
    void scale(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1, int y1);
    // The rows of the picture [first, last] that a window rectangle's pixels read, and
    // the same for columns: what must be current in the source before scale().
    void sourceRows(int y0, int y1, int& first, int& last) const;
    void sourceColumns(int x0, int x1, int& first, int& last) const;

  private:
    // Where one window pixel of an axis reads: two neighbours and the share of the second,
    // in 256ths.
    struct Tap {
        int i0, i1;
        std::uint32_t w;
    };
    static void taps(std::vector<Tap>& out, int src, int dst);
    void squares(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1,
                 int y1) const;
    void smooth(const std::uint32_t* src, int srcStride, PixelSpan dst, int x0, int y0, int x1, int y1);
    void sourceSpan(const std::vector<Tap>& taps, int at, int size, int from, int to, int& first,
                    int& last) const;
    int srcW_ = 0, srcH_ = 0, x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    int whole_ = 0; // the whole-number scale, 0 when the picture is smoothed
    std::vector<Tap> columns_, rows_;
    // A source row smoothed along itself into the columns of the rectangle being scaled.
    struct Row {
        int source = -1;
        std::vector<std::uint16_t> channels; // blue, green, red, alpha of each pixel
    };
    Row kept_[2];
    // Of the left and the right pixel and the rounding, a channel at a time.
    std::vector<std::uint16_t> columnWeights_[3];
    std::vector<std::uint32_t> columnSources_; // each window column's two source columns, side by side
    std::vector<std::uint32_t> pair_[2];       // the left and the right pixel of each column
    int lastSource_ = -1;                      // the row asked for last, which stays
};

} // namespace plat
