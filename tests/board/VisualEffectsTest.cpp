// The board's decorations: which layer and pictures each effect uses, how many particles
// the particle amount leaves, the big texts' timelines, the score popups and the hooks
// through which the pieces and the matching call the effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GemFixture.h"
#include "app/ImageBank.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/BonusEffects.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "support/ResourcesSupport.h"
#include "toolkit/ParticleGenerator.h"
#include "toolkit/ParticleLayers.h"

namespace {

using gems_test::GemFixture;

// The numbers of the particle table the effects ask for; 25 to 29 are strips.
const std::vector<int> kTableNumbers = {1,  2,  4,  5,  6,  9,  10, 12, 13, 14, 15, 16, 18, 20, 21, 22,
                                        25, 26, 27, 28, 29, 40, 41, 42, 43, 61, 62, 63, 64, 70, 71};

// Every table number gets a picture of its own, and numberOf remembers which picture belongs to
// which number. A test can then spawn an effect, take a census of the layers and read off which
// table entries were used. TearDown undoes the set-up, with the base fixture going last because
// the grid and the host belong to it.
struct EffectsTest : GemFixture {
    // The big texts, in the bank of the resources the board's host answers with.
    testsupport::TImageBankInPlace own{*host.resources};
    // Must stay declared after own: members are initialised in the order they are declared, and
    // this reference is taken from own.
    TImageBank& bank = own.Bank();
    int savedParticles = 0;
    // Keyed by address. The pointers are only compared, so a lookup stays harmless after a test
    // has cleared the table.
    std::map<const TGameImage*, int> numberOf;

    void SetUp() override {
        GemFixture::SetUp();
        savedParticles = Game.Particles;
        // At 100 the scaled counts come out unchanged, so a test that doesn't set its own amount
        // sees exactly the numbers it asks for.
        Game.Particles = 100;
        CreateParticleLayers();
        for (int n : kTableNumbers) {
            // Strips get 8 frames and a run of 400 ms. At 5 ms a tick that is 80 ticks, or 10
            // ticks per frame, and the burst test counts on these numbers.
            const bool strip = n >= 25 && n <= 29;
            TGameImagePtr img = gems_test::MakePieceStrip(strip ? 8 : 1, "P" + std::to_string(n));
            GameParticles.Data[std::size_t(n)] = TParticleData::Create(img, strip ? 8 : 0, strip ? 400 : 0);
            numberOf[img.get()] = n;
        }
        for (const char* key : {"SUCCESS", "GO", "NO_MORE_MOVES"})
            bank[key] = gems_test::MakePieceStrip(1, key);
        own.Install();
        Grid.ScorePopupImages = {};
        // The pictures fill slots 0 to 20, the highest slot a popup case expects. Each is a
        // separate object, so comparing pointers tells the slots apart.
        for (int i = 0; i < 21; ++i)
            Grid.ScorePopupImages[std::size_t(i)] = gems_test::MakePieceStrip(1, "SCORE" + std::to_string(i));
    }
    void TearDown() override {
        Grid.ScorePopupImages = {};
        own.Restore();
        GameParticles.Clear();
        KillParticleLayers();
        Game.Particles = savedParticles;
        GemFixture::TearDown();
    }

    // The particle's picture by its kind: "spark" (12 to 15), "shard" (20 to 22), "lock"
    // (40 to 43), "fresh" (61 to 64), else its number.
    std::string Kind(const TParticle& p) const {
        auto it = numberOf.find(p.image.get());
        // Pictures outside the particle table, such as the big texts', end up here. That is why
        // the big text case expects "7:?".
        if (it == numberOf.end()) return "?";
        const int n = it->second;
        if (n >= 12 && n <= 15) return "spark";
        if (n >= 20 && n <= 22) return "shard";
        if (n >= 40 && n <= 43) return "lock";
        if (n >= 61 && n <= 64) return "fresh";
        return std::to_string(n);
    }
    // "layer:kind" -> count, over all eight layers.
    std::map<std::string, int> Census() const {
        // A kind with no particles has no entry at all, so comparing the whole map also catches
        // particles that should not be there.
        std::map<std::string, int> out;
        for (int layer = 0; layer < 8; ++layer) {
            TParticleList* list = ParticleLayer(layer);
            for (int i = 0; i < list->Count(); ++i)
                ++out[std::to_string(layer) + ":" + Kind(*list->At(i))];
        }
        return out;
    }
    // Returns shared pointers in the order the layer holds them. A test can go on reading a
    // particle after its layer has dropped it.
    static std::vector<TParticlePtr> All(int layer) {
        std::vector<TParticlePtr> out;
        for (int i = 0; i < ParticleLayer(layer)->Count(); ++i)
            out.push_back(ParticleLayer(layer)->At(i));
        return out;
    }
    // One Manage of all eight layers is one tick. The timelines below count a tick as 5 ms, so 200
    // ms is Run(40).
    static void Run(int ticks) {
        for (int t = 0; t < ticks; ++t)
            for (int layer = 0; layer < 8; ++layer)
                ParticleLayer(layer)->Manage();
    }
};

// ------------------------------------------------------------------ layers, pictures, amounts

struct Part {
    // Layers 0, 1, 2, 3 and 7 appear in the cases; the kind is what Kind returns for the picture.
    std::string key; // "layer:kind"
    int count;       // at the full particle amount
    bool scaled;     // follows the particle amount
};
struct EffectCase {
    const char* name;
    std::function<void()> spawn;
    std::vector<Part> parts;
};

// Runs each effect at full, half and zero particle amount and compares the complete census, so a
// wrong layer, picture or count fails, and so does an extra particle.
TEST_F(EffectsTest, EachEffectUsesItsLayerPicturesAndScaledCounts) {
    const TColor red(255, 0, 0, 1.0f);
    const std::vector<EffectCase> cases = {
        {"gem shards",
         [] { SpawnGemShards(100, 100, 5, 10); },
         {{"2:shard", 5, true}, {"2:spark", 10, true}}},
        {"gem flash", [] { SpawnGemFlash(100, 100, 4); }, {{"2:2", 4, true}}},
        {"gem debris", [] { SpawnGemDebris(100, 100, 1, 0, 1); }, {{"2:18", 1, false}}},
        {"Vadoviraza burst", [] { SpawnType13BugBurst(100, 100, 1); }, {{"3:25", 1, false}}},
        {"Razovuru burst", [] { SpawnType14BugBurst(100, 100, 1); }, {{"3:27", 1, false}}},
        {"Rodovadi burst", [] { SpawnType15BugBurst(100, 100, 1); }, {{"3:28", 1, false}}},
        {"Zadovav burst", [] { SpawnType16BugBurst(100, 100, 1); }, {{"3:29", 1, false}}},
        {"gunk splash", [] { SpawnGunkRemovedSplash(96, 96, 0); }, {{"1:25", 1, false}}},
        {"hard gunk splash", [] { SpawnGunkRemovedSplash(96, 96, 1); }, {{"1:26", 1, false}}},
        {"unlock sparks", [] { SpawnUnlockSparks(100, 100, 15); }, {{"3:lock", 15, true}}},
        {"glint", [] { SpawnGemGlint(100, 100); }, {{"2:1", 1, false}}},
        {"move dust", [] { SpawnGemMoveDust(100, 100, 8); }, {{"2:16", 1, false}, {"2:spark", 8, true}}},
        {"jiggle dust", [this] { SpawnJiggleDust(Grid, 200); }, {{"2:16", 3, false}, {"2:spark", 200, true}}},
        {"level end burst",
         [this] { SpawnLevelEndGemBurst(Grid, 100); },
         {{"2:10", 3, false}, {"2:spark", 100, true}}},
        {"first bonus",
         [] { ShowBonus1Appears(100, 100); },
         {{"2:1", 3, false}, {"2:70", 1, false}, {"0:4", 1, false}}},
        {"second bonus",
         [] { ShowBonus2Appears(100, 100); },
         {{"2:5", 3, false}, {"2:71", 1, false}, {"0:4", 1, false}}},
        {"goal burst", [] { GoalCompleteBurst(119, 20); }, {{"2:5", 3, false}, {"0:4", 1, false}}},
        {"fresh start", [] { FreshStartBurst(100, 100, 25); }, {{"2:fresh", 25, true}}},
        {"firework",
         [&] { LaunchFirework(300, 200, 50, red); },
         {{"2:9", 1, false}, {"2:6", 50, true}, {"2:spark", 50, true}}},
        {"hot spot", [] { SpawnHotSpotSparkles(400, 300, 50); }, {{"2:10", 1, false}, {"2:spark", 50, true}}},
        {"stat sparkles", [] { SpawnStatSparkles(400, 300, 50); }, {{"2:spark", 50, true}}},
        {"adsec sparks", [] { SpawnAdsecSparks(400, 300, 75); }, {{"2:spark", 75, true}}},
        {"coin sparks", [] { SpawnCoinSparks(700, 18, 30); }, {{"2:spark", 30, true}}},
        {"big text", [] { ShowBigText("Success", 1000, 0.0f); }, {{"7:?", 1, false}}},
    };
    // At 0 the scaled sparks disappear while the fixed parts stay: the first bonus still shows its
    // three rings, its one "70" and its one "4".
    for (int amount : {100, 50, 0}) {
        for (const EffectCase& c : cases) {
            // Starts from empty layers, otherwise particles of the previous case would be counted
            // again.
            CreateParticleLayers();
            Game.Particles = amount;
            c.spawn();
            std::map<std::string, int> expected;
            for (const Part& part : c.parts) {
                // Integer division drops the fraction, as the effects do: 5 shards at amount 50
                // give 250 / 100 = 2, and 15 unlock sparks give 7.
                const int n = part.scaled ? part.count * amount / 100 : part.count;
                // Zero counts must stay out of the map. Indexing would create an entry holding 0,
                // which the census never has, and the maps would differ.
                if (n > 0) expected[part.key] += n;
            }
            EXPECT_EQ(Census(), expected) << c.name << " at particle amount " << amount;
        }
    }
}

TEST_F(EffectsTest, ArrivalSparksFollowTheAmountTwice) {
    // The callers scale their count once, the effect once more.
    Game.Particles = 50;
    // 75 becomes 37 in the call and 18 in the effect, the fraction being dropped both times.
    // Scaling once would leave 37.
    SpawnAdsecSparks(400, 300, ScaledParticleCount(75));
    EXPECT_EQ(ParticleLayer(2)->Count(), 18);
    CreateParticleLayers();
    // 30 becomes 15 and then 7.
    SpawnCoinSparks(700, 18, ScaledParticleCount(30));
    EXPECT_EQ(ParticleLayer(2)->Count(), 7);
}

// ------------------------------------------------------------------ the effects' own random source

// However many sparks the amount allows, the decorations take nothing from the rules'
// source: its stream, and so the game, is the same at every amount.
TEST_F(EffectsTest, DecorationsDrawFromTheirOwnSourceNeverFromTheRules) {
    // A second counting source for the decorations. The fixture's rnd stays in place for the
    // rules, so the two sets of counters show who drew from where.
    testsupport::TTestRandom looks{testsupport::TTestRandom::AllSeeded, 3u};
    SetEffectsRandom(&looks);
    const TColor red(255, 0, 0, 1.0f);
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"gem explosion", [] { SpawnPieceExplosion(100, 100, true, 1, 0, 1); }},
        {"unlock sparks", [] { SpawnUnlockSparks(100, 100, 15); }},
        {"move dust", [] { SpawnGemMoveDust(100, 100, 8); }},
        {"jiggle dust", [this] { SpawnJiggleDust(Grid, 20); }},
        {"fresh start", [] { FreshStartBurst(100, 100, 25); }},
        {"firework", [&] { LaunchFirework(300, 200, 50, red); }},
        {"hot spot", [] { SpawnHotSpotSparkles(400, 300, 50); }},
        {"adsec sparks", [] { SpawnAdsecSparks(400, 300, 75); }},
        {"mega pill", [this] { StartMegaPill(Grid, 300, 200, 40); }},
        {"sparkle trail",
         [] {
             TParticleGenerator g;
             EmitSparkleTrail(g);
             EmitAdsecTrail(g);
             EmitCoinTrail(g);
         }},
    };
    // Amount 0 matters as much as 100: with no sparks to throw, the rules' source must still stand
    // exactly where it did.
    for (int amount : {100, 0}) {
        Game.Particles = amount;
        for (const auto& [name, spawn] : cases) {
            CreateParticleLayers();
            // The counters keep adding up over all cases, so each case compares them with their
            // values just before its spawn.
            const int rules = rnd.RangeCalls + rnd.IntCalls + rnd.FloatCalls;
            const int drawn = looks.RangeCalls + looks.IntCalls + looks.FloatCalls;
            spawn();
            EXPECT_EQ(rnd.RangeCalls + rnd.IntCalls + rnd.FloatCalls, rules)
                << name << " at amount " << amount;
            // Nothing is asked of the effects' own source at amount 0, where an effect may have
            // nothing left to draw for.
            if (amount > 0) {
                EXPECT_GT(looks.RangeCalls + looks.IntCalls + looks.FloatCalls, drawn) << name;
            }
        }
    }
    // looks is a local of this test, so the effects must let go of it before it is destroyed.
    SetEffectsRandom(nullptr);
}

// One seed starts every default source; the effects' engine is one of its own, so its
// draws leave the rules' generators where they were.
TEST_F(EffectsTest, OneSeedStartsTheRulesAndTheEffectsApart) {
    // Takes the fixture's fake out, so that BoardRandom() answers with the default source that
    // SeedRandomSources starts.
    SetBoardRandom(nullptr);
    // Each of the eight values mixes a float draw with an integer draw, so both kinds have to
    // repeat for two lists to be equal.
    auto draws = [](IBoardRandom& source) {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(source.UniformFloat(0.0f, 1.0f) + float(source.RandomRange(0, 1000)));
        return out;
    };
    SeedRandomSources(99u);
    const std::vector<float> rules = draws(BoardRandom());
    const std::vector<float> looks = draws(EffectsRandom());
    // The second pass draws in the opposite order, effects first and rules second. If both shared
    // one engine, the rules' list would now start 16 draws late and differ from the first.
    SeedRandomSources(99u);
    EXPECT_EQ(draws(EffectsRandom()), looks) << "the same seed, the same sparks";
    EXPECT_EQ(draws(BoardRandom()), rules) << "however many sparks were drawn before";
    EXPECT_NE(rules, looks);
    SeedRandomSources(100u);
    EXPECT_NE(draws(EffectsRandom()), looks);
    // Puts the fixture's fake back for whatever TearDown still does.
    SetBoardRandom(&rnd);
}

// The optional last argument sends an effect to the caller's list instead of the layer it would
// otherwise use.
TEST_F(EffectsTest, TheInstructionsPageAndTheLevelResultGetTheirOwnLists) {
    TParticleList own;
    SpawnGemShards(100, 100, 3, 4, &own);
    SpawnGemFlash(100, 100, 2, &own);
    SpawnGemDebris(100, 100, 0, 0, 1, &own);
    SpawnType14BugBurst(100, 100, 1, &own);
    SpawnGunkRemovedSplash(96, 96, 0, &own);
    SpawnStatSparkles(400, 300, 50, &own);
    // 3 shards and 4 sparks, 2 flashes, then one each for the debris, the bug burst and the
    // splash, and 50 stat sparks: 62 in all.
    EXPECT_EQ(own.Count(), 3 + 4 + 2 + 1 + 1 + 1 + 50);
    EXPECT_TRUE(Census().empty()) << "nothing may land in the game's layers";
}

// Covers two separate states: first the layers exist but the table has no pictures, then the
// layers themselves are gone.
TEST_F(EffectsTest, NoLayersOrNoPicturesMeanNoParticlesAndNoCrash) {
    GameParticles.Clear();
    SpawnGemShards(100, 100, 5, 10);
    ShowBonus1Appears(100, 100);
    LaunchFirework(300, 200, 50, TColor(255, 255, 255, 1.0f));
    EXPECT_TRUE(Census().empty());
    KillParticleLayers();
    int done = 0;
    SpawnJiggleDust(Grid, 200);
    ShowBigText("Success", 1000, 0.0f);
    // With no layers there is no particle whose end could make the call, so ShowGoText returns
    // null and runs the callback itself before it returns.
    EXPECT_EQ(ShowGoText([&] { ++done; }), nullptr);
    EXPECT_EQ(done, 1) << "without its picture the go text still lets the level start";
    CreateParticleLayers();
}

// ------------------------------------------------------------------ recipes

struct Range {
    // Both ends count as inside. The slack of 0.0001 absorbs float rounding at the limits.
    float lo, hi;
    bool Holds(float v) const { return v >= lo - 1e-4f && v <= hi + 1e-4f; }
};
// Colour ranges are on the scale 0 to 255. Speeds and gravity are per tick, and a fade of 120
// ticks lasts 600 ms.
struct SparkCase {
    const char* name;
    std::function<void()> spawn;
    Range dx, dy, red, green, blue;
    float gravity;
    float fadeTicks;
};

// Each effect throws 200 sparks so that the random draws cover much of their ranges. The test
// proves the limits are kept, not how the values are spread between them.
TEST_F(EffectsTest, SparksAreThrownAndTintedAsEachEffectSays) {
    const std::vector<SparkCase> cases = {
        {"adsec",
         [] { SpawnAdsecSparks(400, 300, 200); },
         {-1, 1},
         {-1.2f, 0.5f},
         {100, 150},
         {200, 255},
         {200, 255},
         1.0f / 120,
         120},
        {"coin",
         [] { SpawnCoinSparks(400, 300, 200); },
         {-0.5f, 0.5f},
         {-0.6f, 0.25f},
         {200, 255},
         {200, 255},
         {100, 255},
         1.0f / 120,
         120},
        {"hot spot",
         [] { SpawnHotSpotSparkles(400, 300, 200); },
         {-0.75f, 0.75f},
         {-0.8f, 0.5f},
         {200, 255},
         {0, 150},
         {0, 150},
         1.0f / 120,
         120},
        {"move dust",
         [] { SpawnGemMoveDust(400, 300, 200); },
         {-0.5f, 0.5f},
         {-0.6f, 0.25f},
         {225, 255},
         {50, 100},
         {50, 100},
         1.0f / 120,
         120},
        {"jiggle (radial)",
         [this] { SpawnJiggleDust(Grid, 200); },
         {-4, 4},
         {-4, 4},
         {200, 255},
         {100, 200},
         {100, 200},
         1.0f / 120,
         120},
        {"level end (radial)",
         [this] { SpawnLevelEndGemBurst(Grid, 200); },
         {-4, 4},
         {-4, 4},
         {150, 200},
         {150, 200},
         {200, 255},
         1.0f / 120,
         120},
        {"shards' sparks",
         [] { SpawnGemShards(400, 300, 0, 200); },
         {-1, 1},
         {-1, 0},
         {100, 255},
         {100, 255},
         {100, 255},
         0.025f,
         100},
    };
    for (const SparkCase& c : cases) {
        CreateParticleLayers();
        c.spawn();
        int sparks = 0;
        for (const TParticlePtr& p : All(2)) {
            // Skips the soft pictures some of these effects add to the same layer, "16" for the
            // dusts and "10" for the hot spot and the level end. They follow other rules.
            if (Kind(*p) != "spark") continue;
            ++sparks;
            // Stops the test when there is no tint, because the lines below dereference it.
            ASSERT_TRUE(p->Color) << c.name;
            EXPECT_TRUE(c.dx.Holds(p->dx) && c.dy.Holds(p->dy)) << c.name << ": " << p->dx << ", " << p->dy;
            EXPECT_TRUE(c.red.Holds(float(p->Color->R)) && c.green.Holds(float(p->Color->G)) &&
                        c.blue.Holds(float(p->Color->B)))
                << c.name << ": " << p->Color->R << " " << p->Color->G << " " << p->Color->B;
            EXPECT_FLOAT_EQ(p->ygravity, c.gravity) << c.name;
            EXPECT_FLOAT_EQ(p->FadeLength, c.fadeTicks) << c.name;
            EXPECT_EQ(p->DoLightBlend, 1) << c.name;
            EXPECT_NE(p->DoRotate, 0) << c.name;
        }
        // Without this count the loop above would pass on an empty layer.
        EXPECT_EQ(sparks, 200) << c.name;
    }
}

// Follows the shards through 200 ms of growing, 100 ms of holding and 200 ms of shrinking, which
// makes 40 + 20 + 40 ticks.
TEST_F(EffectsTest, ShardsGrowInHoldAndShrinkOutWithoutMoving) {
    // Asks for no sparks, so that layer 2 holds nothing but the five shards.
    SpawnGemShards(200, 200, 5, 0);
    const std::vector<TParticlePtr> shards = All(2);
    ASSERT_EQ(shards.size(), 5u);
    std::vector<float> start;
    for (const TParticlePtr& p : shards) {
        EXPECT_LE(std::fabs(p->x - 200), 18.0f);
        EXPECT_LE(std::fabs(p->y - 200), 18.0f);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // argument at the comma inside the braces.
        EXPECT_TRUE((Range{0.3f, 0.5f}.Holds(p->ScaleX)));
        EXPECT_FLOAT_EQ(p->Alpha, 0.0f) << "shards fade in";
        start.push_back(p->ScaleX);
    }
    Run(40); // the 200 ms fade-in
    for (std::size_t i = 0; i < shards.size(); ++i) {
        // Growth is about 0.004 per tick. Asking for 38 of the 40 ticks, 0.152 in all, leaves room
        // for how the first and last tick are counted.
        EXPECT_GT(shards[i]->ScaleX, start[i] + 0.004f * 38);
        EXPECT_EQ(shards[i]->dx, 0.0f);
    }
    std::vector<float> peak;
    for (const TParticlePtr& p : shards)
        peak.push_back(p->ScaleX);
    // Ends at tick 59, one tick before the shrinking is due at 60.
    Run(19); // held
    for (std::size_t i = 0; i < shards.size(); ++i)
        EXPECT_FLOAT_EQ(shards[i]->ScaleX, peak[i]);
    // Ends at tick 89, well into the shrinking but before the shards are removed.
    Run(30);
    for (std::size_t i = 0; i < shards.size(); ++i)
        EXPECT_LT(shards[i]->ScaleX, peak[i]) << "shrinking out";
    // Brings the total to 40 + 19 + 30 + 11 = 100 ticks, which is 500 ms.
    Run(11);
    EXPECT_EQ(ParticleLayer(2)->Count(), 0) << "gone after 500 ms";
}

TEST_F(EffectsTest, FireworkSparksFlyOutPointingAlongTheirWayAndSlowDown) {
    LaunchFirework(400, 300, 50, TColor(50, 200, 255, 1.0f));
    std::vector<TParticlePtr> streaks;
    // The glow and the round sparks share the layer with the streaks, and all of them must carry
    // exactly the colour passed in. Only the streaks, kind "6", are kept for the checks on
    // direction and speed.
    for (const TParticlePtr& p : All(2)) {
        ASSERT_TRUE(p->Color);
        EXPECT_EQ(p->Color->R, 50);
        EXPECT_EQ(p->Color->G, 200);
        EXPECT_EQ(p->Color->B, 255);
        if (Kind(*p) == "6") streaks.push_back(p);
    }
    ASSERT_EQ(streaks.size(), 50u);
    for (const TParticlePtr& p : streaks) {
        const float heading = std::atan2(p->dy, p->dx) * 180.0f / 3.14159265f;
        // remainder folds the difference into -180 to 180 degrees, so a heading of -90 and a
        // rotation of 270 count as the same direction.
        EXPECT_NEAR(std::remainder(heading - p->Rotation, 360.0f), 0.0f, 0.01f);
    }
    const float speed0 = std::hypot(streaks[0]->dx, streaks[0]->dy);
    Run(10);
    // Each tick keeps 0.992 of the speed, so about 92.3 % is left after ten. A pull of gravity on
    // the streaks would show up here too.
    EXPECT_NEAR(std::hypot(streaks[0]->dx, streaks[0]->dy), speed0 * std::pow(0.992f, 10.0f), 1e-4f);
}

TEST_F(EffectsTest, BurstsPlayTheirStripOnceAndGrow) {
    SpawnType13BugBurst(100, 100, 1.0f);
    SpawnType15BugBurst(200, 100, 0.5f);
    SpawnGunkRemovedSplash(96, 48, 1);
    // Relies on the layer keeping the order of the spawns: the type 13 burst came first, the type
    // 15 burst second. The splash goes to layer 1.
    const TParticlePtr vadoviraza = All(3)[0], rodovadi = All(3)[1], splash = All(1)[0];
    // The call takes the cell's top left corner, and half of a 48 pixel cell is added: 96 + 24 =
    // 120 and 48 + 24 = 72.
    EXPECT_FLOAT_EQ(splash->x, 120.0f) << "the splash sits at the cell's centre";
    EXPECT_FLOAT_EQ(splash->y, 72.0f);
    Run(10);
    EXPECT_NEAR(vadoviraza->ScaleX, 1.0f + 10 * 0.008f, 1e-4f);
    // The growth is added, not multiplied, so the starting scale doesn't affect it: 0.5 + 0.075 =
    // 0.575.
    EXPECT_NEAR(rodovadi->ScaleX, 0.5f + 10 * 0.0075f, 1e-4f);
    EXPECT_GT(vadoviraza->frame, 0) << "the strip runs";
    // Now at tick 79, one short of the 80 that the strip's run takes.
    Run(69);
    EXPECT_EQ(ParticleLayer(3)->Count(), 2) << "still running at 395 ms";
    Run(2);
    EXPECT_EQ(ParticleLayer(3)->Count(), 0) << "removed after one run of 400 ms";
    EXPECT_EQ(ParticleLayer(1)->Count(), 0);
}

// Each call leaves one spark at a random offset from the generator, moving at a fixed fraction of
// the generator's speed.
TEST_F(EffectsTest, TrailsDropOneSparkNearTheEmitterWithAShareOfItsSpeed) {
    struct Trail {
        const char* name;
        void (*emit)(TParticleGenerator&);
        Range offX, offY;
        // A divisor: with dx = 3 the adsec and coin sparks get 1.5 and the sparkle trail's get
        // 0.5.
        float share;
    };
    const std::vector<Trail> trails = {{"adsec", EmitAdsecTrail, {-10, 10}, {-10, 10}, 2},
                                       {"coin", EmitCoinTrail, {-5, 5}, {-5, 0}, 2},
                                       {"sparkle", EmitSparkleTrail, {-10, 10}, {-10, 10}, 6}};
    for (const Trail& t : trails) {
        CreateParticleLayers();
        TParticleGenerator g;
        g.x = 300;
        g.y = 200;
        g.dx = 3;
        g.dy = -1.5f;
        // Twenty calls give the random offsets a fair chance to leave their range, and the count
        // below shows that each call adds exactly one spark.
        for (int i = 0; i < 20; ++i)
            t.emit(g);
        ASSERT_EQ(ParticleLayer(2)->Count(), 20) << t.name;
        for (const TParticlePtr& p : All(2)) {
            EXPECT_TRUE(t.offX.Holds(p->x - 300) && t.offY.Holds(p->y - 200)) << t.name;
            EXPECT_FLOAT_EQ(p->dx, 3 / t.share) << t.name;
            EXPECT_FLOAT_EQ(p->dy, -1.5f / t.share) << t.name;
        }
    }
}

// ------------------------------------------------------------------ big texts

TEST_F(EffectsTest, ABigTextGrowsInHoldsThenDriftsUpAndFades) {
    const TParticlePtr text = ShowBigText("Success", 1000, 0.0f);
    ASSERT_TRUE(text);
    ASSERT_EQ(ParticleLayer(7)->Count(), 1);
    EXPECT_EQ(text->image, bank["SUCCESS"]) << "found in the image bank by its key";
    // The text is centred 43 pixels to the right of the middle of an 800 pixel wide screen, at
    // 443.
    EXPECT_FLOAT_EQ(text->x, 800 / 2 + 43);
    // A height of 0 stands for the middle of the screen, 300. Any other height the test passes is
    // used as it is, see the 120 further down.
    EXPECT_FLOAT_EQ(text->y, 600 / 2);
    EXPECT_FLOAT_EQ(text->ScaleX, 0.2f);
    EXPECT_FLOAT_EQ(text->Alpha, 0.0f);
    Run(40);
    EXPECT_FLOAT_EQ(text->ScaleX, 1.0f) << "full size after 200 ms";
    // Tick 239, the last one before the drift begins.
    Run(199);
    EXPECT_FLOAT_EQ(text->ScaleX, 1.0f);
    EXPECT_FLOAT_EQ(text->y, 300.0f) << "still while held";
    // The test draws before it reads Alpha, so that the value belongs to the text's present age.
    text->Draw();
    EXPECT_FLOAT_EQ(text->Alpha, 1.0f);
    // Tick 310 is 70 ticks past the hold: 70 * 0.2 = 14 pixels up, and 70 of the fade's 140 ticks.
    Run(71);
    EXPECT_NEAR(text->y, 300.0f - 0.2f * 70, 0.3f) << "drifting up 0.2 pixel per tick";
    text->Draw();
    EXPECT_NEAR(text->Alpha, 0.5f, 0.03f) << "half way through its 700 ms fade";
    // Tick 379, one before the end; the two ticks after it step over the border.
    Run(69);
    EXPECT_EQ(ParticleLayer(7)->Count(), 1);
    Run(2);
    EXPECT_EQ(ParticleLayer(7)->Count(), 0) << "gone after 200 + 1000 + 700 ms";

    const TParticlePtr high = ShowBigText("No_More_Moves", 1500, 120.0f);
    ASSERT_TRUE(high);
    EXPECT_FLOAT_EQ(high->y, 120.0f);
}

TEST_F(EffectsTest, TheGoTextShrinksAndCallsItsCallbackOnceAtItsEnd) {
    int calls = 0;
    const TParticlePtr go = ShowGoText([&] { ++calls; });
    ASSERT_TRUE(go);
    EXPECT_EQ(go->image, bank["GO"]);
    EXPECT_FLOAT_EQ(go->ScaleX, 2.0f);
    Run(50);
    // The first 50 ticks shrink the text quickly, from 2.0 to 1.25. After that it loses only 0.001
    // per tick and reaches about 1.15 at tick 150.
    EXPECT_NEAR(go->ScaleX, 2.0f - 0.015f * 50, 0.02f);
    Run(100);
    EXPECT_NEAR(go->ScaleX, 1.25f - 0.001f * 100, 0.02f);
    // Tick 199. The text ends on tick 200, after 1000 ms, and the callback runs within that same
    // tick.
    Run(49);
    EXPECT_EQ(calls, 0) << "not before the text has gone";
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ParticleLayer(7)->Count(), 0);
    Run(100);
    EXPECT_EQ(calls, 1);
}

// ------------------------------------------------------------------ score popups

struct PopupCase {
    // The fields before gunk are handed to ShowMatchScore in this order. A popupY of 0 means the
    // height is taken from the piece's cell. picture is the expected slot in ScorePopupImages.
    const char* name;
    int n, special, popupY, bugGoal;
    bool gunk;
    int picture;
};

// The last two cases differ only in popupY: a special piece on gunk gets slot 20 at its cell, but
// slot 10 once a height is given, because the gunk is then left out.
TEST_F(EffectsTest, TheScorePopupShowsThePictureOfThePoints) {
    const std::vector<PopupCase> cases = {
        {"a run of three", 3, 0, 0, 0, false, 0},
        {"ten pieces in a pass", 12, 0, 0, 0, false, 7},
        {"a bug with a bug goal", 5, 0, 0, 1, false, 12},
        {"a special piece", 4, 1, 0, 0, false, 10},
        {"a run on gunk", 6, 0, 0, 0, true, 13},
        {"a bug on gunk with a bug goal", 3, 0, 0, 1, true, 11},
        {"a large bug pass on gunk with a bug goal", 10, 0, 0, 1, true, 20},
        {"a special piece on gunk", 1, 1, 0, 0, true, 20},
        {"a chain reaction off its cell ignores the gunk", 1, 1, 150, 0, true, 10},
    };
    for (const PopupCase& c : cases) {
        CreateParticleLayers();
        // The stars lay gunk under the whole top row, so the scored piece in column 1 stands on
        // it.
        Board({"aaa", "bcd"}, {c.gunk ? "***" : "...", "..."});
        ASSERT_EQ(ShowMatchScore(Grid, 1, 0, c.n, c.special, c.popupY, c.bugGoal), 1);
        ASSERT_EQ(ParticleLayer(6)->Count(), 1) << c.name;
        const TParticlePtr popup = ParticleLayer(6)->At(0);
        EXPECT_EQ(popup->image, Grid.ScorePopupImages[std::size_t(c.picture)]) << c.name;
        EXPECT_FLOAT_EQ(popup->x, float(Grid.GridColumnToScreenX(1) + 24)) << c.name;
        // Without a given height the popup sits 9 pixels below the cell's top edge; a given height
        // is used unchanged.
        EXPECT_FLOAT_EQ(popup->y, float(c.popupY != 0 ? c.popupY : Grid.GridRowToScreenY(0) + 9)) << c.name;
    }
}

TEST_F(EffectsTest, APopupRisesFadesAndAnEmptySlotShowsNothing) {
    Game.Particles = 0; // popups do not follow the particle amount
    Board({"aaa"});
    ShowMatchScore(Grid, 0, 0, 3, 0, 0, 0);
    const TParticlePtr popup = ParticleLayer(6)->At(0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->DoLightBlend, 1);
    const float y0 = popup->y;
    // 100 ticks at 0.1 pixel each make the 10 pixels checked next.
    Run(100);
    EXPECT_NEAR(popup->y, y0 - 10.0f, 1e-3f);
    // 161 ticks are 805 ms, one tick past the popup's 800 ms.
    Run(61);
    EXPECT_EQ(ParticleLayer(6)->Count(), 0) << "gone after 800 ms";

    Grid.ScorePopupImages[0] = nullptr;
    const int before = Grid.Tally.LevelScore;
    EXPECT_EQ(ShowMatchScore(Grid, 0, 0, 3, 0, 0, 0), 1);
    EXPECT_EQ(Grid.Tally.LevelScore, before + 1) << "the points count without a picture";
    EXPECT_EQ(ParticleLayer(6)->Count(), 0);
    // No pieces and no special piece score nothing: the result is 0 and no popup appears, whereas
    // a scored match returns 1.
    EXPECT_EQ(ShowMatchScore(Grid, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ParticleLayer(6)->Count(), 0);
}

// ------------------------------------------------------------------ the board's calls

TEST_F(EffectsTest, ExplodingPiecesShowDebrisShardsFlashesAndBursts) {
    SetBoardEffects(nullptr); // the board's own effects
    Board({"a.b", "..c"});
    At(0, 0)->Explode();
    // Explode without options is the big version, and the full map shows that nothing lands in
    // another layer.
    EXPECT_EQ(Census(),
              (std::map<std::string, int>{{"2:18", 1}, {"2:shard", 5}, {"2:spark", 10}, {"2:2", 4}}));
    CreateParticleLayers();
    At(2, 0)->Explode({.Big = false, .PushX = 0.5f, .PushY = -0.25f});
    EXPECT_EQ(Census(),
              (std::map<std::string, int>{{"2:18", 1}, {"2:shard", 3}, {"2:spark", 4}, {"2:2", 2}}));
    // Relies on the debris being the first particle the explosion adds to layer 2.
    const TParticlePtr debris = All(2)[0];
    EXPECT_FLOAT_EQ(debris->dx, 0.5f) << "the debris takes the push";
    EXPECT_FLOAT_EQ(debris->dy, -0.25f);
    CreateParticleLayers();
    // Destroy leaves debris and flashes but no shards or sparks.
    At(2, 1)->Destroy();
    EXPECT_EQ(Census(), (std::map<std::string, int>{{"2:18", 1}, {"2:2", 4}}));
}

TEST_F(EffectsTest, EachBugBurstsWithItsOwnStrip) {
    SetBoardEffects(nullptr); // the board's own effects
    Board({"V.Y.B.Z"});
    At(0, 0)->Explode({.BurstRodovadi = true});
    At(2, 0)->Explode({.BurstRodovadi = true});
    At(4, 0)->Explode({.BurstRodovadi = true});
    At(6, 0)->Explode({.BurstRodovadi = true});
    // All four pieces get the same option, so the choice of strip has to come from the piece's
    // type. None of them leaves ordinary debris or shards.
    EXPECT_EQ(Census(), (std::map<std::string, int>{{"3:25", 1}, {"3:27", 1}, {"3:28", 1}, {"3:29", 1}}));
}

TEST_F(EffectsTest, TheClosingAnimationLeavesSoftRingsInsteadOfGlows) {
    SetBoardEffects(nullptr); // the board's own effects
    Board({"ab"});
    host.outro = true;
    At(0, 0)->Explode({.Big = false});
    std::map<std::string, int> c = Census();
    // Indexing a kind that isn't in the map yields 0, so these checks also work for absent
    // particles.
    EXPECT_EQ(c["2:10"], 1);
    EXPECT_EQ(c["2:18"], 0);
}

TEST_F(EffectsTest, MatchingShowsBonusRingsGunkSplashesAndPopups) {
    SetBoardEffects(nullptr); // the board's own effects
    // A run of four in the top row, with gunk under its first piece only, which is why exactly one
    // splash is expected.
    Board({"aaaa", "bcdb"}, {"*...", "...."});
    Grid.FillCellArray();
    Grid.PossBonus1 = gemtype::SquareBomb;
    // A chance of 100 takes luck out of the bonus.
    Grid.PossBonus1Chance = 100;
    // The order matters: ProcessMatches works on what CheckMatches has marked, and that in turn
    // needs the cell array filled from the pieces.
    Grid.CheckMatches();
    Grid.ProcessMatches();
    std::map<std::string, int> c = Census();
    EXPECT_EQ(c["2:1"], 3) << "the first bonus's rings";
    EXPECT_EQ(c["2:70"], 1);
    EXPECT_EQ(c["0:4"], 1);
    EXPECT_EQ(c["1:25"], 1) << "the gunk splash";
    EXPECT_EQ(ParticleLayer(6)->Count(), 4) << "one popup per matched piece";
    const TParticlePtr splash = All(1)[0];
    EXPECT_FLOAT_EQ(splash->x, float(Grid.GridColumnToScreenX(0) + 24));
    EXPECT_FLOAT_EQ(splash->y, float(Grid.GridRowToScreenY(0) + 24));
}

TEST_F(EffectsTest, AChainReactionScoresAsASpecialPieceAtItsHeight) {
    SetBoardEffects(nullptr); // the board's own effects
    Board({"abc"});
    // Sets the counter to where a single ManageChainReaction call sets the piece off.
    At(1, 0)->ChainReactCounter = 1.0f;
    At(1, 0)->ManageChainReaction();
    ASSERT_EQ(ParticleLayer(6)->Count(), 1);
    const TParticlePtr popup = ParticleLayer(6)->At(0);
    EXPECT_EQ(popup->image, Grid.ScorePopupImages[10]);
    // 24 pixels below the row's top, not the 9 of an ordinary match, because the chain reaction
    // passes its own height.
    EXPECT_FLOAT_EQ(popup->y, float(Grid.GridRowToScreenY(0) + 24)) << "at the piece's height";
    EXPECT_EQ(Grid.Tally.LevelScore, 10);
}

TEST_F(EffectsTest, AGlintFollowsItsPieceAndLetsItGlintAgainWhenGone) {
    SetBoardEffects(nullptr); // the board's own effects
    Board({"Sa"});
    const TGemPtr bomb = At(0, 0);
    BoardEffects().AttachGlint(*bomb);
    // AttachedSprite points to a base class, so the cast is needed to get at the particle. A null
    // result would mean that no glint was attached.
    const TParticlePtr glint = std::dynamic_pointer_cast<TParticle>(bomb->AttachedSprite);
    ASSERT_TRUE(glint);
    EXPECT_FLOAT_EQ(glint->y, bomb->y + 4.0f) << "a bomb's glint sits lower";
    bomb->dx = 2.0f;
    bomb->MoveAttachedSprite();
    // The glint is placed where the piece's dx will take it, so it does not trail one step behind
    // a moving piece.
    EXPECT_FLOAT_EQ(glint->x, bomb->x + 2.0f);
    Run(101);
    EXPECT_EQ(ParticleLayer(2)->Count(), 0);
    // The piece's link must be cleared when the glint ends by itself, otherwise the piece would
    // keep counting as glinting.
    EXPECT_EQ(bomb->AttachedSprite, nullptr) << "a piece whose glint has gone may glint again";

    BoardEffects().AttachGlint(*bomb);
    ASSERT_EQ(ParticleLayer(2)->Count(), 1);
    bomb->Kill();
    // No tick is run in between: Kill itself takes the glint out of the layer.
    EXPECT_EQ(ParticleLayer(2)->Count(), 0) << "the glint goes with its piece";
}

TEST_F(EffectsTest, TheBoardsShakeAndLevelEndUseTheBoardsCentre) {
    SetBoardEffects(nullptr); // the board's own effects
    // The two offsets have opposite signs, so swapping or dropping one would show in the
    // positions.
    Grid.LevelOffsetX = 24;
    Grid.LevelOffsetY = -24;
    // Leaves just the three unscaled glows in layer 2. Scattered sparks would fail the exact
    // position check.
    Game.Particles = 0;
    BoardEffects().SpawnJiggleDust(Grid, 200);
    for (const TParticlePtr& p : All(2)) {
        EXPECT_FLOAT_EQ(p->x, 400 + 24 + 43);
        EXPECT_FLOAT_EQ(p->y, 300 - 24);
    }
    EXPECT_EQ(ParticleLayer(2)->Count(), 3);
    BoardEffects().LevelEndBurst(Grid);
    // The three glows of the shake are still in the layer, but they are kind "16" and so don't
    // enter this count.
    EXPECT_EQ(Census()["2:10"], 3);
    BoardEffects().ShowBigText("No_More_Moves", 1500);
    EXPECT_EQ(ParticleLayer(7)->Count(), 1);
}

} // namespace

// Unlock's argument chooses the size of the break: 1 throws 15 sparks and 0 throws 5.
TEST_F(EffectsTest, ABreakingLockThrowsSparksAndAnOpenCellNone) {
    Board({"abc"}, {"#.."});
    Grid.Locked = 1;
    Grid.Cells(0, 0)->Unlock(1);
    EXPECT_EQ(Census()["3:lock"], 15) << "a big break";
    Grid.Cells(1, 0)->Unlock(1);
    // The layer was not emptied, so an unchanged total of 15 means that the open cell added
    // nothing.
    EXPECT_EQ(Census()["3:lock"], 15) << "no lock, no sparks";
    Board({"abc"}, {"#.."});
    // Building a new board doesn't empty the layers, so they are made anew and the small break is
    // counted from zero.
    KillParticleLayers();
    CreateParticleLayers();
    Grid.Cells(0, 0)->Unlock(0);
    EXPECT_EQ(Census()["3:lock"], 5) << "a small break";
    const float cx = float(Grid.GridColumnToScreenX(0) + 24), cy = float(Grid.GridRowToScreenY(0) + 24);
    for (const TParticlePtr& p : All(3)) {
        EXPECT_LE(std::abs(p->x - cx), 18.0f);
        EXPECT_LE(std::abs(p->y - cy), 18.0f);
    }
}
