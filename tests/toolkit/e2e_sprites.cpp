// Sprites and particles in the real window: a four-frame animation, a turning
// and a glowing sprite, and a fading particle moving across. After a known
// number of ticks the framebuffer is read back and checked, and written to
// e2e_sprites.png in the build folder for a person to look at.
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/GameImage.h"
#include "platform/Backend.h"
#include "support/TestWindow.h"
#include "toolkit/Particle.h"
#include "toolkit/ParticleList.h"
#include "toolkit/Sprite.h"

namespace {

// A sheet of `frames` 32x32 frames, each a filled disc of its own colour on clear pixels.
TGameImagePtr Discs(const std::uint32_t* colours, int frames) {
    plat::Pixels px;
    px.w = 32 * frames;
    px.h = 32;
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 0);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int ddx = x - 16, ddy = y - 16;
                if (ddx * ddx + ddy * ddy <= 15 * 15) px.set(f * 32 + x, y, colours[f]);
            }
    auto img = std::make_shared<plat::Image>(std::move(px), 32, 32, 0, frames, plat::IMG_FILTER);
    return TGameImage::CreateFromImage(img, "DISCS", 1);
}

TGameImagePtr Bar() {
    plat::Pixels px;
    px.w = 64;
    px.h = 12;
    px.rgba.resize(std::size_t(px.w) * px.h * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 64; ++x)
            px.set(x, y, x < 32 ? 0xFFD040FFu : 0x40A0FFFFu);
    return TGameImage::CreateFromImage(plat::imageFromPixels(std::move(px), plat::IMG_FILTER), "BAR", 1);
}

struct Check {
    const char* what;
    int x, y, r, g, b, tolerance;
};

} // namespace

int main() {
    auto owned = openTestWindow("Ferrow Nib sprites check");
    if (!owned) return -1;
    plat::setBackend(std::move(owned));
    plat::Renderer& r = plat::backend().renderer();
    Delta = 1.0f;

    const std::uint32_t colours[4] = {0xE03030FFu, 0x30C040FFu, 0x3060E0FFu, 0xF0E040FFu};
    auto discs = Discs(colours, 4);

    auto animated = TSprite::Create(discs, 100, 100);
    animated->SetupAnim(4, 200, {.CountsUp = false}); // 40 ticks a pass, 10 a frame
    int wraps = 0;
    animated->AnimStoppedFunction = [&](TSprite&) { ++wraps; };

    auto turning = TSprite::Create(Bar(), 300, 100);
    turning->SetupRotation(1.5f, 0, 1, 0); // 90 degrees after 60 ticks

    auto glowing = TSprite::Create(discs, 500, 100);
    glowing->ImageFrame = 2;
    glowing->SetGlow(TGlowMode::Steady, 0.6f, 0, 0, 1);

    auto shadowed = TSprite::Create(discs, 700, 100);
    shadowed->ImageFrame = 3;
    shadowed->SetShadow(1, 6, 6, 0.5f);
    shadowed->SetScaleXY(1.5f, 0);

    TParticleList layer;
    // 2 px a tick to the right, fading out over 200 ticks (1000 ms).
    auto mover = layer.AddNew(100, 300, discs, {.Dx = 2.0f, .FadeMs = 1000});
    mover->ImageFrame = 1;
    int killed = 0;
    for (int i = 0; i < 12; ++i) {
        auto spark = layer.AddNew(400, 450, discs,
                                  {.Dx = float(i - 6) * 0.8f,
                                   .Dy = -3.0f,
                                   .Gravity = 0.05f,
                                   .FadeMs = 2000,
                                   .LightBlend = true,
                                   .Rotate = 1,
                                   .RotationSpeed = 4.0f,
                                   .Scale = 0.5f});
        spark->ImageFrame = i % 4;
        spark->UserKill = [&](TParticle&) { ++killed; };
    }

    const int ticks = 60;
    for (int t = 0; t < ticks; ++t) {
        animated->ManageAnim();
        turning->ManageRotation();
        layer.Manage();
        r.resetState();
        r.clear(24, 28, 40);
        r.setBlend(plat::Blend::Alpha);
        animated->Draw();
        turning->Draw();
        glowing->Draw();
        shadowed->Draw();
        layer.Draw();
        r.present();
    }

    plat::Pixels shot;
    if (!r.readFramebuffer(shot)) {
        std::fprintf(stderr, "cannot read the framebuffer\n");
        return 1;
    }
    std::string saveError;
    plat::savePng("e2e_sprites.png", shot, saveError);

    // After 60 ticks: the animation is 20 ticks into its second pass (frame 2, blue);
    // the bar has turned 90 degrees (yellow half on top); the particle moved 120 px
    // and is at 70 % alpha; the glow brightens the blue disc.
    const Check checks[] = {
        {"animated sprite shows frame 2", 100, 100, 0x30, 0x60, 0xE0, 4},
        {"turned bar: yellow half above", 300, 85, 0xFF, 0xD0, 0x40, 6},
        {"turned bar: blue half below", 300, 115, 0x40, 0xA0, 0xFF, 6},
        {"turned bar: no longer wide", 275, 100, 24, 28, 40, 2},
        {"glowing disc is brighter than its frame", 500, 100, 0x30 + 0x1D, 0x60 + 0x3A, 0xFF, 8},
        {"shadow falls down and right", 721, 121, 12, 14, 20, 4},
        {"particle moved and faded", 220, 300, 0x30 * 7 / 10 + 24 * 3 / 10, 0xC0 * 7 / 10 + 28 * 3 / 10,
         0x40 * 7 / 10 + 40 * 3 / 10, 8},
        {"particle start is empty", 100, 300, 24, 28, 40, 2},
    };
    int failures = 0;
    for (const auto& c : checks) {
        std::uint32_t p = shot.get(c.x, c.y);
        int pr = int(p >> 24), pg = int((p >> 16) & 255), pb = int((p >> 8) & 255);
        bool ok = std::abs(pr - c.r) <= c.tolerance && std::abs(pg - c.g) <= c.tolerance &&
                  std::abs(pb - c.b) <= c.tolerance;
        if (!ok) {
            std::fprintf(stderr, "FAIL %s at (%d,%d): got %d,%d,%d want %d,%d,%d\n", c.what, c.x, c.y, pr, pg,
                         pb, c.r, c.g, c.b);
            ++failures;
        }
    }
    if (wraps != 1) {
        std::fprintf(stderr, "FAIL the animation wrapped %d times, want 1\n", wraps);
        ++failures;
    }
    std::printf("%d checks, %d failed\n", int(sizeof checks / sizeof checks[0]) + 1, failures);
    return failures ? 1 : 0;
}
