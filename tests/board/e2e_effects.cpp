// The board's effects with the game's own pictures in a real window, each caught in
// mid-flight on one of two sheets: fireworks, the "Success" text, an exploding gem's
// shards, bonus rings, a goal burst, bug bursts, splashes and popups; then the "go" text,
// the shake and level-end bursts, the fresh start and the sparkles. The frames are written
// to e2e_effects.png and e2e_effects2.png in the build folder for a person to look at, and
// each effect's place is checked for having been drawn at all.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Framework.h"
#include "app/Game.h"
#include "app/GameImage.h"
#include "app/ImageBank.h"
#include "app/Resources.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "support/BoardFakes.h"
#include "support/ResourcesSupport.h"
#include "support/TestWindow.h"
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

constexpr int kBackR = 30, kBackG = 34, kBackB = 58;

// Runs the layers for kTicks, starting each effect at its age, and reads back the last frame.
bool Photograph(const std::vector<Shot>& shots, const plat::Image& gems, plat::Pixels& out) {
    plat::Renderer& r = plat::backend().renderer();
    for (int t = 0; t < kTicks; ++t) {
        for (const Shot& s : shots)
            if (t == kTicks - s.age) s.start();
        for (int layer = 0; layer < 8; ++layer)
            ParticleLayer(layer)->Manage();
        r.resetState();
        r.clear(kBackR, kBackG, kBackB);
        r.setBlend(plat::Blend::Alpha);
        // A row of gems along the bottom, as on the board.
        for (int i = 0; i < 14; ++i)
            r.drawImage(gems, float(106 + 48 * i), 584.0f, i % 12);
        ParticleLayer(1)->Draw();
        ParticleLayer(0)->Draw();
        for (int layer = 2; layer < 8; ++layer)
            ParticleLayer(layer)->Draw();
        r.present();
    }
    return r.readFramebuffer(out);
}

// The number of effects with fewer than 20 pixels off the background near their place.
int CheckDrawn(const std::vector<Shot>& shots, const plat::Pixels& shot) {
    int failures = 0;
    for (const Shot& s : shots) {
        int drawn = 0;
        for (int y = s.y - s.reach; y <= s.y + s.reach; ++y)
            for (int x = s.x - s.reach; x <= s.x + s.reach; ++x) {
                if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
                const std::uint32_t p = shot.get(x, y);
                const int pr = int(p >> 24), pg = int((p >> 16) & 255), pb = int((p >> 8) & 255);
                if (std::abs(pr - kBackR) + std::abs(pg - kBackG) + std::abs(pb - kBackB) >= 40) ++drawn;
            }
        if (drawn < 20) {
            std::fprintf(stderr, "FAIL %s: only %d pixels drawn near (%d,%d)\n", s.what, drawn, s.x, s.y);
            ++failures;
        }
    }
    return failures;
}

} // namespace

int main() {
    auto owned = openTestWindow("Ferrow Nib effects check");
    if (!owned) return -1;
    plat::setBackend(std::move(owned));
    Delta = 1.0f;
    Game.Particles = 100;
    SeedRandomRange(7);
    // The board the effects are drawn for; it holds the score popups' pictures.
    auto board = std::make_unique<TGameGrid>();
    TGameGrid& grid = *board;

    const std::string data = "Data/graphics/";
    GameParticles.Load(data + "Particles/particles.txt");
    // The big texts, in the bank of the resources the board's host answers with.
    // The board's host answers as a host with nothing of its own does: no slow motion,
    // the time bar's tip at the neutral point.
    testsupport::TFakeBoardHost host;
    host.slowMotionAllowed = false;
    host.timeTipX = 775.0f;
    host.timeTipY = 105.0f;
    SetBoardHost(&host);
    testsupport::TImageBankInPlace own{*host.resources};
    TImageBank& bank = own.Bank();
    own.Install();
    bank["SUCCESS"] = Picture(data + "GameScreen/BigText/Success.png", "SUCCESS");
    bank["GO"] = Picture(data + "GameScreen/BigText/go.png", "GO");
    const int popupPoints[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i)
        grid.ScorePopupImages[std::size_t(i)] =
            Picture(data + "GameScreen/scores/score" + std::to_string(popupPoints[i]) + ".png", "SCORE");
    grid.ScorePopupImages[10] = Picture(data + "GameScreen/scores/score10.png", "SCORE10");
    auto gems = std::make_shared<TGameImage>();
    gems->LoadAnim(data + "GameScreen/gems.png", 48, 48, 0, 12, 0, 1);
    CreateParticleLayers();

    // The first sheet: the level's end and the pieces' explosions.
    const std::vector<Shot> first = {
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
        {"score popups", 40,
         [&grid] {
             for (int i = 0; i < 4; ++i)
                 ParticleLayer(6)->AddNew(106 + 48 * i, 545, grid.ScorePopupImages[std::size_t(i * 2)],
                                          {.Dy = -0.1f, .FadeMs = 800, .LightBlend = true});
         },
         106, 537, 10},
    };
    // The second sheet: the level's start, the board's shake and end, bonuses and sparkles.
    const std::vector<Shot> second = {
        {"go text", 60, [] { ShowGoText(nullptr); }, 443, 300, 10},
        {"jiggle dust", 30, [&grid] { SpawnJiggleDust(grid, 200); }, 443, 300, 150},
        {"level end burst", 25, [&grid] { SpawnLevelEndGemBurst(grid, 100); }, 443, 300, 150},
        {"second bonus", 30, [] { ShowBonus2Appears(130, 130); }, 130, 130, 30},
        {"fresh start", 40, [] { FreshStartBurst(660, 130, 25); }, 660, 130, 120},
        {"hot spot", 20, [] { SpawnHotSpotSparkles(130, 470, 50); }, 130, 470, 40},
        {"glint", 30, [] { SpawnGemGlint(274, 584); }, 274, 584, 10},
        {"adsec sparks", 20, [] { SpawnAdsecSparks(660, 470, 37); }, 660, 470, 40},
        {"coin sparks", 20, [] { SpawnCoinSparks(520, 470, 15); }, 520, 470, 40},
        {"move dust", 20, [] { SpawnGemMoveDust(370, 584, 8); }, 370, 584, 30},
    };

    int failures = 0;
    for (const auto& [shots, file] :
         {std::pair{&first, "e2e_effects.png"}, std::pair{&second, "e2e_effects2.png"}}) {
        CreateParticleLayers();
        plat::Pixels shot;
        if (!Photograph(*shots, *gems->image, shot)) {
            std::fprintf(stderr, "cannot read the framebuffer\n");
            return 1;
        }
        std::string saveError;
        plat::savePng(file, shot, saveError);
        failures += CheckDrawn(*shots, shot);
    }
    KillParticleLayers();
    GameParticles.Clear();
    own.Restore();
    SetBoardHost(nullptr);
    std::printf("%s\n", failures == 0 ? "effects drawn" : "effects missing");
    return failures == 0 ? 0 : 1;
}
