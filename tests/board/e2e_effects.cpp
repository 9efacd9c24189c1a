// The board's effects with the game's own pictures in a real window: a firework, the
// "Success" text, an exploding gem's shards, a bonus's rings, a goal burst, a bug burst,
// a gunk splash and score popups, each caught in mid-flight. The frame is written to
// e2e_effects.png in the build folder for a person to look at, and each effect's place
// is checked for having been drawn at all.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Framework.h"
#include "app/Game.h"
#include "app/GameImage.h"
#include "app/ImageBank.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"
#include "toolkit/Sprite.h"

namespace {

constexpr int kTicks = 120;

// An effect started `age` ticks before the picture is taken.
struct Shot {
    const char* what;
    int age;
    std::function<void()> start;
    int x, y, reach; // some pixels within `reach` of (x, y) must differ from the background
};

TGameImagePtr Picture(const std::string& path, const std::string& name) {
    auto img = std::make_shared<TGameImage>();
    img->Load(path, 0, 1);
    img->name = name;
    return img;
}

} // namespace

int main() {
    std::string error;
    auto owned = plat::createDesktopBackend(error);
    if (!owned) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    plat::WindowConfig cfg;
    cfg.title = "Ferrow Nib effects check";
    cfg.vsync = 0;
    if (!owned->window().open(cfg, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    plat::setBackend(std::move(owned));
    plat::Renderer& r = plat::backend().renderer();
    Delta = 1.0f;
    Game.Particles = 100;
    SeedRandomRange(7);

    const std::string data = "Data/graphics/";
    GameParticles.Load(data + "Particles/particles.txt");
    TImageBank bank;
    bank["SUCCESS"] = Picture(data + "GameScreen/BigText/Success.png", "SUCCESS");
    ImageBank = &bank;
    const int popupPoints[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i)
        ScorePopupImages[std::size_t(i)] =
            Picture(data + "GameScreen/scores/score" + std::to_string(popupPoints[i]) + ".png", "SCORE");
    ScorePopupImages[10] = Picture(data + "GameScreen/scores/score10.png", "SCORE10");
    auto gems = std::make_shared<TGameImage>();
    gems->LoadAnim(data + "GameScreen/gems.png", 48, 48, 0, 12, 0, 1);
    CreateParticleLayers();

    const std::vector<Shot> shots = {
        {"firework", 30, [] { LaunchFirework(150, 150, 50, TColor(255, 120, 220, 1.0f)); }, 150, 150, 40},
        {"second firework", 55, [] { LaunchFirework(290, 110, 50, TColor(120, 220, 255, 1.0f)); }, 290, 110,
         60},
        {"Success text", 60, [] { ShowBigText("Success", 1000, 300.0f); }, 443, 300, 10},
        {"first bonus rings", 25, [] { ShowBonus1Appears(660, 140); }, 660, 140, 20},
        {"goal burst", 20, [] { GoalCompleteBurst(560, 480); }, 560, 480, 130},
        {"gem shards", 36,
         [] {
             SpawnGemDebris(130, 470, 0, 0, 1.0f);
             SpawnGemShards(130, 470, 5, 10);
             SpawnGemFlash(130, 470, 4);
         },
         130, 470, 20},
        {"Razovuru burst", 30, [] { SpawnType14BugBurst(250, 470, 1.0f); }, 250, 470, 40},
        {"gunk splash", 25, [] { SpawnGunkRemovedSplash(326, 446, 0); }, 350, 470, 40},
        {"unlock sparks", 15, [] { SpawnUnlockSparks(720, 470, 15); }, 720, 470, 40},
    };

    for (int t = 0; t < kTicks; ++t) {
        for (const Shot& s : shots)
            if (t == kTicks - s.age) s.start();
        for (int layer = 0; layer < 8; ++layer)
            ParticleLayer(layer)->Manage();
        if (t == kTicks - 40) {
            // Popups of a pass over a row of gems just under the bursts.
            for (int i = 0; i < 4; ++i) {
                const TParticlePtr p =
                    ParticleLayer(6)->AddNew(106 + 48 * i, 545, ScorePopupImages[std::size_t(i * 2)], 0,
                                             -0.1f, 0, 800, 1, 0, 0, 1.0f, 0, 0, 0);
                (void)p;
            }
        }
        r.resetState();
        r.clear(30, 34, 58);
        r.setBlend(plat::Blend::Alpha);
        // A strip of gems under the lower effects, as on the board.
        for (int i = 0; i < 14; ++i)
            r.drawImage(*gems->image, float(106 + 48 * i), 560.0f, i % 12);
        ParticleLayer(1)->Draw();
        ParticleLayer(0)->Draw();
        for (int layer = 2; layer < 8; ++layer)
            ParticleLayer(layer)->Draw();
        r.present();
    }

    plat::Pixels shot;
    if (!r.readFramebuffer(shot)) {
        std::fprintf(stderr, "cannot read the framebuffer\n");
        return 1;
    }
    std::string saveError;
    plat::savePng("e2e_effects.png", shot, saveError);

    int failures = 0;
    for (const Shot& s : shots) {
        int drawn = 0;
        for (int y = s.y - s.reach; y <= s.y + s.reach; ++y)
            for (int x = s.x - s.reach; x <= s.x + s.reach; ++x) {
                if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
                const std::uint32_t p = shot.get(x, y);
                const int pr = int(p >> 24), pg = int((p >> 16) & 255), pb = int((p >> 8) & 255);
                if (std::abs(pr - 30) + std::abs(pg - 34) + std::abs(pb - 58) >= 40) ++drawn;
            }
        if (drawn < 20) {
            std::fprintf(stderr, "FAIL %s: only %d pixels drawn near (%d,%d)\n", s.what, drawn, s.x, s.y);
            ++failures;
        }
    }
    KillParticleLayers();
    GameParticles.Clear();
    ImageBank = nullptr;
    std::printf("%s\n", failures == 0 ? "effects drawn" : "effects missing");
    return failures == 0 ? 0 : 1;
}
