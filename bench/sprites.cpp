// Sprite throughput: 10,000 sprites of 48x48 from one sheet per frame on the real
// window, no vertical sync. Prints frames per second, CPU time per frame and the
// draw calls per frame. Run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_sprites
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/GlRenderer.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kFrameSize = 48;
constexpr int kFrames = 8;

double cpuMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Eight frames side by side: a ring in a different colour each.
plat::ImagePtr makeSheet() {
    plat::Pixels px;
    px.w = kFrameSize * kFrames;
    px.h = kFrameSize;
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 0);
    for (int f = 0; f < kFrames; ++f)
        for (int y = 0; y < kFrameSize; ++y)
            for (int x = 0; x < kFrameSize; ++x) {
                const float dx = x - 23.5f, dy = y - 23.5f, d2 = dx * dx + dy * dy;
                if (d2 > 23.0f * 23.0f || d2 < 12.0f * 12.0f) continue;
                const std::uint32_t r = 80 + 20 * f, g = 255 - 25 * f, b = 60 + 24 * f;
                px.set(f * kFrameSize + x, y, (r << 24) | (g << 16) | (b << 8) | 0xFF);
            }
    return std::make_shared<plat::Image>(std::move(px), kFrameSize, kFrameSize, 0, kFrames, plat::IMG_FILTER);
}

struct Sprite {
    float x, y, vx, vy, angle;
    int frame;
};

struct Result {
    double fps, wallMsPerFrame, cpuMsPerFrame, threadMsPerFrame, buildMsPerFrame;
    int drawCalls, quads;
};

Result run(plat::Backend& b, plat::Image& sheet, std::vector<Sprite>& sprites, bool turned, double seconds) {
    plat::Renderer& r = b.renderer();
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), thr0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    int frames = 0;
    double buildMs = 0;
    Result res{};
    for (;;) {
        plat::Event ev;
        while (b.window().pollEvent(ev)) {
        }
        r.clear(16, 24, 32);
        r.resetState();
        r.setBlend(plat::Blend::Alpha);
        const double build0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        for (Sprite& s : sprites) {
            s.x += s.vx, s.y += s.vy;
            if (s.x < -24 || s.x > 824) s.vx = -s.vx;
            if (s.y < -24 || s.y > 624) s.vy = -s.vy;
            if (turned) {
                s.angle += 2.0f;
                r.setRotation(s.angle);
            }
            r.drawImage(sheet, s.x, s.y, s.frame);
        }
        buildMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - build0;
        r.present();
        // The calls the GPU really got, when the renderer is the GL one.
        const auto* gl = dynamic_cast<const plat::GlRenderer*>(&r);
        res.drawCalls = gl ? gl->gpuDrawCalls() : r.lastFrameStats().drawCalls;
        res.quads = r.lastFrameStats().quads;
        ++frames;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= seconds && frames >= 10) {
            res.fps = frames / elapsed;
            res.wallMsPerFrame = elapsed * 1000.0 / frames;
            res.cpuMsPerFrame = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / frames;
            res.threadMsPerFrame = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - thr0) / frames;
            res.buildMsPerFrame = buildMs / frames;
            return res;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    std::string error;
    auto b = plat::createDesktopBackend(error);
    if (!b) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    plat::WindowConfig cfg;
    cfg.title = "Ferrow Nib sprite bench";
    cfg.vsync = 0;
    if (!b->window().open(cfg, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    auto sheet = makeSheet();
    sheet->midHandle();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, 800), py(0, 600), v(-2, 2);
    std::vector<Sprite> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i)
        sprites[i] = {px(rng), py(rng), v(rng), v(rng), 0.0f, i % kFrames};

    std::printf("%d sprites of %dx%d from one %dx%d sheet, one blend mode, no vertical sync\n", kSprites,
                kFrameSize, kFrameSize, sheet->sheet().w, sheet->sheet().h);
    // CPU ms/frame: the whole process, the GL driver's threads included (under Xvfb
    // the driver rasterises in software). Main thread: the game's thread. Build: the
    // part of it spent in our draw calls, turning sprites into batched vertices.
    std::printf("%-8s %7s %9s %13s %12s %9s %11s %6s\n", "case", "fps", "ms/frame", "CPU ms/frame",
                "main thread", "build", "draw calls", "quads");
    for (bool turned : {false, true}) {
        const Result r = run(*b, *sheet, sprites, turned, seconds);
        std::printf("%-8s %7.1f %9.2f %13.2f %12.2f %9.2f %11d %6d\n", turned ? "turning" : "upright", r.fps,
                    r.wallMsPerFrame, r.cpuMsPerFrame, r.threadMsPerFrame, r.buildMsPerFrame, r.drawCalls,
                    r.quads);
    }
    return 0;
}
