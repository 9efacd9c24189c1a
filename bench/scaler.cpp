// The window scaler (src/platform/PictureScaler.cpp): the finished 800x600 picture scaled
// into windows of several sizes, whole and in parts, as a software renderer's window takes
// it. Prints the time per window pixel written ("s/px"); under callgrind, divide the
// instructions of one iteration by the pixels (the "pixels" counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/PictureScaler.h"
#include "platform/SdlWindow.h"

namespace {

constexpr int kW = plat::kScreenWidth, kH = plat::kScreenHeight;

const std::vector<std::uint32_t>& picture() {
    static const std::vector<std::uint32_t> p = [] {
        std::mt19937 random(1);
        std::vector<std::uint32_t> v(std::size_t(kW) * kH);
        for (std::uint32_t& x : v)
            x = random();
        return v;
    }();
    return p;
}

// Scales into a w by h window: the whole window, or (part) a rectangle of a busy board's
// size at an odd place.
void scaleInto(benchmark::State& state, int w, int h, bool part) {
    std::vector<std::uint32_t> window(std::size_t(w) * h);
    const plat::Letterbox lb = plat::letterboxFor(w, h);
    plat::PictureScaler scaler;
    scaler.setLayout(kW, kH, lb.x, lb.y, lb.w, lb.h);
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (part) x0 = lb.x + lb.w / 5 + 1, y0 = lb.y + lb.h / 7 + 1, x1 = x0 + lb.w / 3, y1 = y0 + lb.h / 3;
    const std::int64_t pixels = std::int64_t(std::min(x1, lb.x + lb.w) - std::max(x0, lb.x)) *
                                (std::min(y1, lb.y + lb.h) - std::max(y0, lb.y));
    for (auto _ : state) {
        scaler.scale(picture().data(), kW, {window.data(), w}, x0, y0, x1, y1);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(pixels);
    // Seconds per pixel, printed with its prefix (2.5n: 2.5 ns).
    state.counters["s/px"] = benchmark::Counter(double(pixels) * double(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(scaleInto, one_to_one_800x600, 800, 600, false);
BENCHMARK_CAPTURE(scaleInto, twice_1600x1200, 1600, 1200, false);
BENCHMARK_CAPTURE(scaleInto, three_times_2400x1800, 2400, 1800, false);
BENCHMARK_CAPTURE(scaleInto, smoothed_1920x1080, 1920, 1080, false);
BENCHMARK_CAPTURE(scaleInto, smoothed_1280x1024, 1280, 1024, false);
BENCHMARK_CAPTURE(scaleInto, twice_part, 1600, 1200, true);
BENCHMARK_CAPTURE(scaleInto, smoothed_1920x1080_part, 1920, 1080, true);

} // namespace

BENCHMARK_MAIN();
