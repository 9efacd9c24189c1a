// Opens the real window, draws known shapes in every blend mode and an image
// scaled and turned, reads the framebuffer back and checks pixels. The picture
// is written to e2e_draw.png in the build folder for a person to look at.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/BuiltinFont.h"
#include "platform/GlRenderer.h"
#include "support/DataFolders.h"
#include "support/TestWindow.h"

namespace {

using plat::Blend;

struct Check {
    const char* what;
    int x, y;
    int r, g, b;
    int tolerance;
};

// Four 8x8 quadrants: red, green / blue, white.
plat::ImagePtr quadrants() {
    plat::Pixels px;
    px.w = px.h = 16;
    px.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t c =
                y < 8 ? (x < 8 ? 0xFF0000FFu : 0x00FF00FFu) : (x < 8 ? 0x0000FFFFu : 0xFFFFFFFFu);
            px.set(x, y, c);
        }
    return plat::imageFromPixels(std::move(px), 0); // no filtering: exact texels when scaled
}

// A black 8x8 square with a white centre; the mask makes the black see-through.
plat::ImagePtr masked() {
    plat::Pixels px;
    px.w = px.h = 8;
    px.rgba.assign(8 * 8 * 4, 0);
    for (int i = 3; i < 8 * 8 * 4; i += 4)
        px.rgba[std::size_t(i)] = 255;
    for (int y = 3; y < 5; ++y)
        for (int x = 3; x < 5; ++x)
            px.set(x, y, 0xFFFFFFFFu);
    return plat::imageFromPixels(std::move(px), plat::IMG_MASK);
}

// Two filtered 8x8 frames side by side, red then green.
plat::ImagePtr twoFrames() {
    plat::Pixels px;
    px.w = 16;
    px.h = 8;
    px.rgba.resize(16 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            px.set(x, y, x < 8 ? 0xFF0000FFu : 0x00FF00FFu);
    return std::make_shared<plat::Image>(std::move(px), 8, 8, 0, 2, plat::IMG_FILTER);
}

// A filtered 4x1 red ramp: 0, 80, 160, 240.
plat::ImagePtr ramp() {
    plat::Pixels px;
    px.w = 4;
    px.h = 1;
    px.rgba.resize(4 * 4);
    for (int x = 0; x < 4; ++x)
        px.set(x, 0, (std::uint32_t(x * 80) << 24) | 0xFFu);
    return std::make_shared<plat::Image>(std::move(px), 4, 1, 0, 1, plat::IMG_FILTER);
}

void drawScene(plat::Renderer& r, plat::Image& quad, const plat::Image& mask) {
    static const plat::ImagePtr frames = twoFrames();
    static const plat::ImagePtr gradient = ramp();
    r.resetState();
    r.clear(20, 30, 40);

    // Solid: opaque whatever the alpha says.
    r.setBlend(Blend::Solid);
    r.setColor(255, 0, 0);
    r.drawRect(50, 50, 100, 80);
    r.setColor(0, 255, 0);
    r.setAlpha(0.3f);
    r.drawRect(250, 50, 100, 80);

    // Alpha: half blue over the red and over the background.
    r.setBlend(Blend::Alpha);
    r.setColor(0, 0, 255);
    r.setAlpha(0.5f);
    r.drawRect(100, 50, 100, 80);

    // Light: added to what is there.
    r.setBlend(Blend::Light);
    r.setAlpha(1.0f);
    r.setColor(100, 100, 0);
    r.drawRect(60, 100, 40, 100);

    // An image at four times its size, and one turned a quarter clockwise about its middle.
    r.resetState();
    r.setBlend(Blend::Alpha);
    r.setScale(4, 4);
    r.drawImage(quad, 400, 100);
    r.setScale(3, 3);
    r.setRotation(90);
    quad.midHandle();
    r.drawImage(quad, 600, 150);
    quad.setHandle(0, 0);
    r.resetState();

    // A filtered frame, scaled and off the pixel grid, shows none of its neighbour.
    r.setScale(4, 4);
    r.drawImage(*frames, 700.5f, 300.25f, 0);
    r.resetState();

    // A filtered picture on whole pixels at its own size shows its texels as they are;
    // scaled, it still blends between them.
    r.setBlend(Blend::Alpha);
    r.drawImage(*gradient, 720, 450, 0);
    r.setScale(4, 4);
    r.drawImage(*gradient, 740, 460, 0);
    r.resetState();

    // The mask: black is gone, the centre stays.
    r.setBlend(Blend::Alpha);
    r.setScale(4, 4);
    r.drawImage(mask, 300, 300);
    r.resetState();

    // Lines, points and an oval on exact pixels; text in the built-in font.
    r.setColor(255, 255, 255);
    r.drawLine(50, 400, 150, 400);
    r.drawLine(160, 380, 160, 420);
    r.drawPoint(200, 400);
    r.setColor(255, 255, 0);
    r.drawOval(300, 380, 80, 40);
    r.setColor(255, 255, 255);
    r.setBlend(Blend::Alpha);
    r.drawText("Ferrow Nib", 500, 400);
    r.resetState();
}

int compare(const plat::Pixels& px, const Check* checks, int n, const char* phase) {
    int failures = 0;
    for (int i = 0; i < n; ++i) {
        const Check& c = checks[i];
        const std::uint32_t v = px.get(c.x, c.y);
        const int r = int(v >> 24), g = int((v >> 16) & 255), b = int((v >> 8) & 255);
        if (std::abs(r - c.r) > c.tolerance || std::abs(g - c.g) > c.tolerance ||
            std::abs(b - c.b) > c.tolerance) {
            std::fprintf(stderr, "%s: %s at (%d,%d) is %d,%d,%d, expected %d,%d,%d\n", phase, c.what, c.x,
                         c.y, r, g, b, c.r, c.g, c.b);
            ++failures;
        }
    }
    return failures;
}

} // namespace

int main() {
    auto backend = openTestWindow("Ferrow Nib drawing check");
    if (!backend) return -1;
    plat::Renderer& r = backend->renderer();
    auto quad = quadrants();
    auto mask = masked();

    const Check checks[] = {
        {"background", 10, 10, 20, 30, 40, 1},
        {"solid red", 75, 90, 255, 0, 0, 1},
        {"solid ignores alpha", 300, 90, 0, 255, 0, 1},
        {"alpha blue over red", 125, 60, 128, 0, 128, 3},
        {"alpha blue over background", 175, 60, 10, 15, 148, 3},
        {"light over red", 80, 110, 255, 100, 0, 2},
        {"light over background", 80, 160, 120, 130, 40, 2},
        {"scaled top-left", 416, 116, 255, 0, 0, 1},
        {"scaled top-right", 448, 116, 0, 255, 0, 1},
        {"scaled bottom-left", 416, 148, 0, 0, 255, 1},
        {"scaled bottom-right", 448, 148, 255, 255, 255, 1},
        {"scaled edge inside", 463, 163, 255, 255, 255, 1},
        {"scaled edge outside", 464, 164, 20, 30, 40, 1},
        {"turned: blue is top-left", 588, 138, 0, 0, 255, 1},
        {"turned: red is top-right", 612, 138, 255, 0, 0, 1},
        {"turned: green is bottom-right", 612, 162, 0, 255, 0, 1},
        {"turned: white is bottom-left", 588, 162, 255, 255, 255, 1},
        {"filtered frame's edge", 731, 310, 255, 0, 0, 2},
        {"filtered frame's other edge", 700, 310, 255, 0, 0, 2},
        {"filtered 1:1 texel 0", 720, 450, 0, 0, 0, 1},
        {"filtered 1:1 texel 1", 721, 450, 80, 0, 0, 1},
        {"filtered 1:1 texel 2", 722, 450, 160, 0, 0, 1},
        {"filtered 1:1 texel 3", 723, 450, 240, 0, 0, 1},
        {"filtered scaled blends texels", 746, 461, 90, 0, 0, 3},
        {"mask: black is clear", 302, 302, 20, 30, 40, 1},
        {"mask: centre stays", 315, 315, 255, 255, 255, 1},
        {"line first end", 50, 400, 255, 255, 255, 1},
        {"line last end", 150, 400, 255, 255, 255, 1},
        {"line stops", 151, 400, 20, 30, 40, 1},
        {"line is one pixel high", 100, 401, 20, 30, 40, 1},
        {"line is one pixel high above", 100, 399, 20, 30, 40, 1},
        {"vertical line top", 160, 380, 255, 255, 255, 1},
        {"vertical line bottom", 160, 420, 255, 255, 255, 1},
        {"vertical line stops", 160, 421, 20, 30, 40, 1},
        {"point", 200, 400, 255, 255, 255, 1},
        {"beside the point", 201, 400, 20, 30, 40, 1},
        {"oval centre", 340, 400, 255, 255, 0, 1},
        {"oval rim", 302, 400, 255, 255, 0, 1},
        {"outside the oval", 302, 382, 20, 30, 40, 1},
        {"text: top bar of F", 502, 402, 255, 255, 255, 1},
        {"text: inside F", 503, 404, 20, 30, 40, 1},
    };
    const int n = int(sizeof checks / sizeof checks[0]);

    int failures = 0;
    plat::Pixels shot;
    drawScene(r, *quad, *mask);
    r.present();
    const int callsWindowed = r.lastFrameStats().drawCalls;
    // The figure the headless backend reports is the one the GPU really got.
    if (auto* g = dynamic_cast<plat::GlRenderer*>(&r); g && g->gpuDrawCalls() != callsWindowed) {
        std::fprintf(stderr, "%d draw calls counted, %d made\n", callsWindowed, g->gpuDrawCalls());
        ++failures;
    }
    if (!r.readFramebuffer(shot)) {
        std::fputs("cannot read the framebuffer back\n", stderr);
        return 1;
    }
    failures += compare(shot, checks, n, "windowed");

    std::string saveError;
    const std::string path = testsupport::BuildDir().string() + "/e2e_draw.png";
    if (!plat::savePng(path, shot, saveError)) {
        std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), saveError.c_str());
        ++failures;
    }

    // Full screen and back: the same context, so the same textures draw the same picture.
    auto* gl = dynamic_cast<plat::GlRenderer*>(&r);
    const int texturesBefore = gl ? gl->textureCount() : -1;
    for (bool full : {true, false}) {
        if (!backend->window().setFullScreen(full)) {
            std::fprintf(stderr, "cannot switch full screen %s\n", full ? "on" : "off");
            ++failures;
        }
        plat::Event ev;
        for (int i = 0; i < 10; ++i) {
            while (backend->window().pollEvent(ev)) {
            }
            drawScene(r, *quad, *mask);
            r.present();
        }
        if (!r.readFramebuffer(shot)) return 1;
        failures += compare(shot, checks, n, full ? "full screen" : "windowed again");
    }
    if (gl && gl->textureCount() != texturesBefore) {
        std::fprintf(stderr, "textures were made again: %d before, %d after\n", texturesBefore,
                     gl->textureCount());
        ++failures;
    }

    // Pixels written after the first draw reach the screen: the texture follows the image.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            quad->writePixel(0, x, y, 0xFFFF00FFu);
    drawScene(r, *quad, *mask);
    r.present();
    if (!r.readFramebuffer(shot)) return 1;
    const Check changed[] = {{"rewritten quadrant", 416, 116, 255, 255, 0, 1},
                             {"rewritten quadrant, turned", 612, 138, 255, 255, 0, 1},
                             {"untouched quadrant", 448, 116, 0, 255, 0, 1}};
    failures += compare(shot, changed, 3, "after writing pixels");

    // The icon comes from a PNG; a file that is not there is refused, not a crash.
    plat::Pixels icon;
    icon.w = icon.h = 32;
    icon.rgba.assign(32 * 32 * 4, 200);
    const std::string iconPath = testsupport::BuildDir().string() + "/e2e_icon.png";
    if (!plat::savePng(iconPath, icon, saveError) || !backend->window().setIcon(iconPath)) {
        std::fprintf(stderr, "the icon %s was not taken\n", iconPath.c_str());
        ++failures;
    }
    if (backend->window().setIcon(iconPath + ".missing")) {
        std::fputs("a missing icon file was taken\n", stderr);
        ++failures;
    }

    // Mode -1 holds the display's rate by itself: 30 frames take at least 29 periods.
    backend->window().setVSync(-1);
    const double period = 1.0 / backend->window().refreshRate();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) {
        r.clear(0, 0, 0);
        r.present();
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took < 29 * period * 0.95) {
        std::fprintf(stderr, "30 frames with the frame limiter took %.3f s, less than 29 periods of %.4f s\n",
                     took, period);
        ++failures;
    }

    std::printf("%d checks, %d failures, %d draw calls per frame, picture in %s\n", n * 3 + 7, failures,
                callsWindowed, path.c_str());
    return failures ? 1 : 0;
}
