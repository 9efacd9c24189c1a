// The finished picture scaled into a window's letterbox by the processor: a rectangle
// comes out to the bit as in the whole window, reading only the source it says it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/PictureScaler.h"
#include "platform/SdlWindow.h"

namespace {

constexpr int kW = plat::kScreenWidth, kH = plat::kScreenHeight;
constexpr std::uint32_t kUntouched = 0x12345678u;

struct Layout {
    const char* name;
    int windowW, windowH;
};
// Smoothed wider and narrower than the picture, with bars at the sides and above and below;
// whole-number scales, with and without bars (squares of two, three and four, each done its
// own way); one to one.
const Layout kLayouts[] = {
    {"full HD, bars at the sides", 1920, 1080},
    {"1280x1024, bars above and below", 1280, 1024},
    {"1000x700", 1000, 700},
    {"smaller than the picture", 600, 450},
    {"twice the picture", 1600, 1200},
    {"twice, bars at the sides", 1700, 1200},
    {"three times, bars above and below", 2400, 1900},
    {"four times", 3200, 2400},
    {"one to one", 800, 600},
};

std::vector<std::uint32_t> randomPicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> p(std::size_t(kW) * kH);
    for (std::uint32_t& v : p)
        v = random();
    return p;
}

struct Window {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Window(int w, int h) : w(w), h(h), pixels(std::size_t(w) * h, kUntouched) {}
    plat::PixelSpan span() { return {pixels.data(), w}; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * w + x]; }
};

// The scaler set up for a window, as the renderer sets it.
plat::PictureScaler scalerFor(const Window& win) {
    const plat::Letterbox lb = plat::letterboxFor(win.w, win.h);
    plat::PictureScaler s;
    s.setLayout(kW, kH, lb.x, lb.y, lb.w, lb.h);
    return s;
}

TEST(PictureScaler, RectanglesComeOutAsTheWholeWindowAndLeaveTheBarsAlone) {
    const auto picture = randomPicture(7);
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Window whole(l.windowW, l.windowH), parts(l.windowW, l.windowH);
        plat::PictureScaler s = scalerFor(whole);
        s.scale(picture.data(), kW, whole.span(), 0, 0, whole.w, whole.h);
        // The window cut into rectangles at odd places, scaled one by one bottom up, by
        // a scaler that scaled other rectangles before.
        std::mt19937 random(3);
        std::vector<int> xs{0, whole.w}, ys{0, whole.h};
        for (int i = 0; i < 6; ++i) {
            xs.push_back(int(random() % unsigned(whole.w)));
            ys.push_back(int(random() % unsigned(whole.h)));
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        for (std::size_t j = ys.size() - 1; j > 0; --j)
            for (std::size_t i = 0; i + 1 < xs.size(); ++i)
                s.scale(picture.data(), kW, parts.span(), xs[i], ys[j - 1], xs[i + 1], ys[j]);
        const plat::Letterbox lb = plat::letterboxFor(whole.w, whole.h);
        int wrong = 0, barsTouched = 0;
        for (int y = 0; y < whole.h; ++y)
            for (int x = 0; x < whole.w; ++x) {
                const bool inside = x >= lb.x && x < lb.x + lb.w && y >= lb.y && y < lb.y + lb.h;
                if (!inside) {
                    barsTouched += whole.at(x, y) != kUntouched || parts.at(x, y) != kUntouched;
                } else {
                    wrong += parts.at(x, y) != whole.at(x, y);
                    EXPECT_EQ(whole.at(x, y) >> 24, 0xFFu) << x << "," << y;
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(barsTouched, 0);
    }
}

TEST(PictureScaler, ARectangleReadsNoSourceBeyondWhatItSaysItReads) {
    const auto picture = randomPicture(11);
    struct Rect {
        int x0, y0, x1, y1;
    };
    const Rect rects[] = {{300, 200, 420, 310}, {0, 0, 37, 29}, {1100, 900, 1920, 1080}, {241, 1, 242, 2}};
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        Window whole(l.windowW, l.windowH);
        plat::PictureScaler s = scalerFor(whole);
        s.scale(picture.data(), kW, whole.span(), 0, 0, whole.w, whole.h);
        for (const Rect& r : rects) {
            int r0, r1, c0, c1;
            s.sourceRows(r.y0, r.y1, r0, r1);
            s.sourceColumns(r.x0, r.x1, c0, c1);
            // Everything else of the source spoiled: the rectangle must not notice.
            auto spoiled = picture;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (y < r0 || y > r1 || x < c0 || x > c1) spoiled[std::size_t(y) * kW + x] = 0xFF00FF00u;
            Window part(l.windowW, l.windowH);
            s.scale(spoiled.data(), kW, part.span(), r.x0, r.y0, r.x1, r.y1);
            int wrong = 0;
            for (int y = std::max(r.y0, 0); y < std::min(r.y1, whole.h); ++y)
                for (int x = std::max(r.x0, 0); x < std::min(r.x1, whole.w); ++x)
                    wrong += part.at(x, y) != kUntouched && part.at(x, y) != whole.at(x, y);
            EXPECT_EQ(wrong, 0) << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1;
        }
    }
}

TEST(PictureScaler, KeepsColoursSquaresAndEdges) {
    // One colour stays that colour exactly, at every scale.
    const std::vector<std::uint32_t> plain(std::size_t(kW) * kH, 0x00C08040u);
    for (const Layout& l : kLayouts) {
        Window win(l.windowW, l.windowH);
        plat::PictureScaler s = scalerFor(win);
        s.scale(plain.data(), kW, win.span(), 0, 0, win.w, win.h);
        const plat::Letterbox lb = plat::letterboxFor(win.w, win.h);
        EXPECT_EQ(win.at(lb.x, lb.y), 0xFFC08040u) << l.name;
        EXPECT_EQ(win.at(lb.x + lb.w - 1, lb.y + lb.h - 1), 0xFFC08040u) << l.name;
        EXPECT_EQ(win.at(lb.x + lb.w / 2, lb.y + lb.h / 3), 0xFFC08040u) << l.name;
    }
    // At whole-number scales each pixel is a square of n by n; one to one, a copy.
    const auto picture = randomPicture(5);
    const struct {
        int w, h, n;
    } wholes[] = {{800, 600, 1}, {1600, 1200, 2}, {1700, 1200, 2}, {2400, 1900, 3}, {3200, 2400, 4}};
    for (const auto& c : wholes) {
        SCOPED_TRACE(c.w);
        Window win(c.w, c.h);
        scalerFor(win).scale(picture.data(), kW, win.span(), 0, 0, c.w, c.h);
        const plat::Letterbox lb = plat::letterboxFor(c.w, c.h);
        for (int y : {0, 1, 333, 599})
            for (int x : {0, 1, 512, 799}) {
                const std::uint32_t p = picture[std::size_t(y) * kW + x] | 0xFF000000u;
                for (int dy : {0, c.n - 1})
                    for (int dx : {0, c.n - 1})
                        EXPECT_EQ(win.at(lb.x + c.n * x + dx, lb.y + c.n * y + dy), p) << x << "," << y;
            }
    }
    // Smoothed, a step from black to white becomes a ramp, and the picture's edges keep
    // their own colours (nothing of the opposite edge comes in).
    std::vector<std::uint32_t> step(std::size_t(kW) * kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = kW / 2; x < kW; ++x)
            step[std::size_t(y) * kW + x] = 0x00FFFFFFu;
    Window hd(1920, 1080);
    scalerFor(hd).scale(step.data(), kW, hd.span(), 0, 0, 1920, 1080);
    EXPECT_EQ(hd.at(240, 500), 0xFF000000u);
    EXPECT_EQ(hd.at(1679, 500), 0xFFFFFFFFu);
    int greys = 0;
    for (int x = 241; x < 1680; ++x) {
        EXPECT_GE(hd.at(x, 500) & 0xFF, hd.at(x - 1, 500) & 0xFF) << x;
        greys += (hd.at(x, 500) & 0xFF) != 0 && (hd.at(x, 500) & 0xFF) != 0xFF;
    }
    EXPECT_GE(greys, 1);
    EXPECT_LE(greys, 2);
}

} // namespace
