/*
 * Builds short-lived particles for the board and sets their motion, tint, fade and timeline at
 * creation; the particle layers then run them. Small helpers at the top (Add, Spark, Ring,
 * StripOnce) do the creating, and the public effects combine them with their own numbers. A
 * missing layer or picture makes Add return null, so effects check the pointer before they touch a
 * particle. TBoardEffects puts the same effects behind an interface, and the board reaches it
 * through a replaceable pointer. The gunk blob also writes to the board's cells, through a
 * callback on its particle.
 */
#include "board/VisualEffects.h"

#include <cmath>

#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "board/PowerupEffects.h"
#include "toolkit/ParticleGenerator.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"
#include "toolkit/ParticlePhase.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Particle pictures by their number in the particle table.
enum Picture : int {
    kGlint = 1,
    kFlash = 2,
    kLargeRing = 4,
    kRing = 5,
    kFireworkSpark = 6,
    kFireworkFlash = 9,
    kSoftRing = 10,
    kFirstSpark = 12,
    kLastSpark = 15,
    kDust = 16,
    kGlow = 18,
    kFirstShard = 20,
    kLastShard = 22,
    kGunkSplash = 25,
    kHardGunkSplash = 26,
    kRazovuruBurst = 27,
    kRodovadiBurst = 28,
    kZadovavBurst = 29,
    kFirstLockShard = 40,
    kLastLockShard = 43,
    kFirstFreshStart = 61,
    kLastFreshStart = 64,
    kBonus1Label = 70,
    kBonus2Label = 71,
};

// The layers by use.
constexpr int kRingLayer = 0, kGunkLayer = 1, kEffectLayer = 2, kBurstLayer = 3, kPopupLayer = 6,
              kBigTextLayer = 7;

// The board's middle lies 43 pixels right of the screen's; big texts centre on it.
constexpr float kBoardShiftX = 43.0f;

// Every spread of these decorations comes from the effects' own source, never the rules'.
float Rand(float lo, float hi) {
    return EffectsRandom().UniformFloat(lo, hi);
}
int RandInt(int lo, int hi) {
    return EffectsRandom().UniformInt(lo, hi);
}
int RandomTurn() {
    return RandInt(0, 1) == 0 ? -1 : 1;
}

TParticleList* Target(TParticleList* list, int layer) {
    // A caller's own list wins over the layer. The result can still be null when the layer does
    // not exist, which Add accepts.
    return list != nullptr ? list : ParticleLayer(layer);
}

TGameImagePtr Pic(int n) {
    return GameParticles.Image(n);
}
TGameImagePtr RandomPic(int first, int last) {
    return Pic(RandInt(first, last));
}

// Inclusive ranges of the three channels of a random tint.
struct TintRange {
    int rLo, rHi, gLo, gHi, bLo, bHi;
};
// Starting each channel at 100 keeps the random tints from coming out dark.
constexpr TintRange kAnyBright{100, 255, 100, 255, 100, 255};

TColorPtr Tint(int r, int g, int b) {
    return TColor::Create(r, g, b, 1.0f);
}
TColorPtr RandomTint(const TintRange& t) {
    return Tint(RandInt(t.rLo, t.rHi), RandInt(t.gLo, t.gHi), RandInt(t.bLo, t.bHi));
}

// One particle; nothing when the layer or the picture is missing (a screen without its
// layers, a table without that picture). The position keeps its fraction.
TParticlePtr Add(TParticleList* list, float x, float y, const TGameImagePtr& img,
                 const TParticleOptions& options) {
    if (list == nullptr || !img) return nullptr;
    // AddNew is given whole coordinates, so 10.7 goes in as 10, and SetPosition then puts the
    // exact 10.7 back.
    TParticlePtr p = list->AddNew(int(x), int(y), img, options);
    p->SetPosition(x, y);
    return p;
}

// The common spark: a random small spark picture, additive, spinning either way.
struct SparkRecipe {
    // These defaults are the ordinary spark. Callers that need another weight, life or size pass
    // their own recipe, in this field order: gravity, fade, smallest scale, largest scale.
    float gravity = 1.0f / 120.0f;
    float fadeMs = 600.0f;
    float scaleLo = 0.3f, scaleHi = 1.0f;
};

TParticlePtr Spark(TParticleList* list, float x, float y, float dx, float dy, const TColorPtr& tint,
                   const SparkRecipe& r = {}) {
    // The draws keep the order the effect has always made them in.
    const float scale = Rand(r.scaleLo, r.scaleHi);
    // Scale, spin and turn are drawn into locals because C++ does not fix the order in which
    // function arguments are evaluated. The picture is drawn last, inside the Add call, and all
    // four draws happen even when the list is null.
    const float spin = Rand(0.5f, 3.0f);
    const int turn = RandomTurn();
    TParticlePtr p = Add(list, x, y, RandomPic(kFirstSpark, kLastSpark),
                         {.Dx = dx,
                          .Dy = dy,
                          .Gravity = r.gravity,
                          .FadeMs = r.fadeMs,
                          .LightBlend = true,
                          .Rotate = turn,
                          .RotationSpeed = spin,
                          .Scale = scale});
    if (p) p->Color = tint;
    return p;
}

// Sparks thrown with an upward bias: dx within ±h, dy within -u..d.
void ScatteredSparks(TParticleList* list, float x, float y, int count, const TintRange& tint, float h = 0.5f,
                     float u = 0.6f, float d = 0.25f) {
    // With the default limits dy averages (-0.6 + 0.25) / 2 = -0.175, and since negative is up, a
    // batch rises before gravity takes over.
    for (int i = 0; i < count; ++i)
        Spark(list, x, y, Rand(-h, h), Rand(-u, d), RandomTint(tint));
}

// Picks a direction and a speed, then turns them into dx and dy: 90 degrees at speed 2 gives about
// (0, 2). The speeds run from 0.1 to 4, so the sparks fill a disc instead of forming a single
// ring.
void RadialSparks(TParticleList* list, float x, float y, int count, const TintRange& tint) {
    for (int i = 0; i < count; ++i) {
        const float a = Rand(0.0f, 360.0f) * kDegToRad;
        const float v = Rand(0.1f, 4.0f);
        Spark(list, x, y, v * std::cos(a), v * std::sin(a), RandomTint(tint));
    }
}

// An additive ring that grows or shrinks and fades in, holds and fades out.
TParticlePtr Ring(TParticleList* list, float x, float y, int picture, const TColorPtr& tint, float scale,
                  float scaleSpeed, int inMs, int holdMs, int outMs) {
    // The sign of scaleSpeed decides between growing and shrinking. The ring's life is the sum of
    // the three fade times, so 80, 150 and 200 give 430 ms.
    TParticlePtr p =
        Add(list, x, y, Pic(picture), {.LightBlend = true, .Scale = scale, .ScaleSpeed = scaleSpeed});
    if (!p) return nullptr;
    p->Color = tint;
    p->SetFade(inMs, holdMs, outMs);
    return p;
}

// A strip of the particle table played once at (x, y), then removed.
TParticlePtr StripOnce(TParticleList* list, float x, float y, int picture, float scale, float scaleSpeed) {
    const TParticleData* data = GameParticles.Get(picture);
    // The table entry is needed for its frame count and run length as well as its picture, so an
    // unknown number ends here before Add is tried.
    if (data == nullptr) return nullptr;
    TParticlePtr p = Add(list, x, y, data->Image, {.Scale = scale, .ScaleSpeed = scaleSpeed});
    if (!p) return nullptr;
    if (data->Frames >= 2) {
        p->SetupAnim(data->Frames, data->AnimLength, {.Loop = false});
        // No fade is set on a strip, so this flag is what ties its removal to the end of the
        // single run.
        p->KillAfterAnim = true;
    } else {
        // A single picture has no end of its own: it lives as long as one run would.
        p->LifeCounter = Game.CalcAnimLength(data->AnimLength > 0 ? data->AnimLength : 400);
    }
    return p;
}

// The three rings of a burst at the board's middle: small, medium and large, growing.
void BoardCentreRings(TParticleList* list, float x, float y, int picture, int inMs, int holdMs, int outMs) {
    // Start size and growth are paired by index: the smallest ring starts almost invisible at 0.01
    // and grows slowest, the largest starts at 2 and grows fastest, so the three keep drawing
    // apart.
    static constexpr float kScale[3] = {0.01f, 1.0f, 2.0f};
    static constexpr float kGrowth[3] = {0.04f, 0.06f, 0.1f};
    for (int i = 0; i < 3; ++i)
        Ring(list, x, y, picture, nullptr, kScale[i], kGrowth[i], inMs, holdMs, outMs);
}

float BoardCentreX(const TGameGrid& board) {
    // The level's offset is added to the screen's middle, so the burst follows a board that is
    // placed off centre. BoardCentreY does the same without a fixed shift.
    return float(ScreenWidth / 2 + board.LevelOffsetX) + kBoardShiftX;
}
float BoardCentreY(const TGameGrid& board) {
    return float(ScreenHeight / 2 + board.LevelOffsetY);
}

// Three shrinking coloured rings over the effect layer and one large ring under
// everything: the bonus appearances and the goal bursts.
struct RingBurst {
    int picture;
    TColorPtr tints[3];
    int underPicture;
    TColorPtr underTint;
    // The shrink is given as a positive amount and negated by ShowRingBurst, so 0.06 becomes a
    // scale speed of -0.06.
    float underScale, underShrink;
};

// Tints, sizes and fade-out times are paired by index, from the outermost ring inwards. All rings
// fade in over 80 ms and hold for 150, so they last 430, 380 and 330 ms and the innermost goes
// first. The large ring underneath uses the first fade-out time and so ends together with the
// outermost one.
void ShowRingBurst(float x, float y, const RingBurst& b) {
    static constexpr float kScale[3] = {4.0f, 3.5f, 3.0f};
    static constexpr int kOutMs[3] = {200, 150, 100};
    TParticleList* layer = ParticleLayer(kEffectLayer);
    for (int i = 0; i < 3; ++i)
        Ring(layer, x, y, b.picture, b.tints[i], kScale[i], -0.04f, 80, 150, kOutMs[i]);
    Ring(ParticleLayer(kRingLayer), x, y, b.underPicture, b.underTint, b.underScale, -b.underShrink, 80, 150,
         kOutMs[0]);
}

// The label of a bonus appearance, rising above its piece.
void BonusLabel(float x, float y, int picture) {
    // The negative dy lifts the label while it grows, and the fade gives it 50 + 350 + 400 = 800
    // ms, longer than the rings it appears with.
    TParticlePtr p = Add(ParticleLayer(kEffectLayer), x, y, Pic(picture),
                         {.Dy = -0.05f, .Scale = 0.5f, .ScaleSpeed = 0.0055f});
    if (p) p->SetFade(50, 350, 400);
}

// The sparks thrown up by an exploding piece: bright random colours, heavier than the
// common spark; pictures 12 and 13 are never drawn very small.
void ShardSpark(TParticleList* list, float x, float y) {
    // The picture is drawn first because the scale range depends on it: 13 takes a scale from 0.6
    // to 1, 14 one from 0.3 to 1. The other draws follow in locals so that their order stays
    // fixed.
    const int picture = RandInt(kFirstSpark, kLastSpark);
    const float scale = picture <= kFirstSpark + 1 ? Rand(0.6f, 1.0f) : Rand(0.3f, 1.0f);
    const float spin = Rand(0.5f, 3.0f);
    const int turn = RandomTurn();
    const float dy = Rand(-1.0f, 0.0f);
    const float dx = Rand(-1.0f, 1.0f);
    TParticlePtr p = Add(list, x, y, Pic(picture),
                         {.Dx = dx,
                          .Dy = dy,
                          .Gravity = 0.025f,
                          .FadeMs = 500.0f,
                          .LightBlend = true,
                          .Rotate = turn,
                          .RotationSpeed = spin,
                          .Scale = scale});
    // The tint is drawn only once the particle exists, so a missing layer or picture uses up fewer
    // random numbers here than a successful call.
    if (p) p->Color = RandomTint(kAnyBright);
}

void BugBurst(float x, float y, float scale, int picture, float growth, TParticleList* list) {
    // StripOnce ends the burst by itself, so nothing has to be returned or cleaned up by the
    // callers.
    StripOnce(Target(list, kBurstLayer), x, y, picture, scale, growth);
}

// One spark of a trail: near the emitter, drifting with a share of its velocity.
void TrailSpark(const TParticleGenerator& g, float offX, float offY, float share, const TColorPtr& tint,
                float scaleLo, float fadeMs) {
    // The share is a divisor and must not be zero: 2 passes on half of the generator's speed, 6 a
    // sixth, so a dx of 3 becomes 0.5. Gravity is 0, which lets the spark drift on along the
    // flight path instead of falling out of it.
    Spark(ParticleLayer(kEffectLayer), g.x + offX, g.y + offY, g.dx / share, g.dy / share, tint,
          {0.0f, fadeMs, scaleLo, 1.0f});
}

} // namespace

int ScaledParticleCount(int n) {
    // The setting works as a percentage. Five particles at a setting of 50 give 250 / 100 = 2, and
    // a single one gives 0, so small effects can vanish altogether at low settings.
    return n * Game.Particles / 100;
}

// ------------------------------------------------------------------ big texts

TParticlePtr ShowBigText(const std::string& imageKey, int holdMs, float y) {
    // Plays three phases in a row: grow, hold, leave. Returns null when the layer, the image bank
    // or the picture is missing, so callers must be ready for no text at all.
    TParticleList* layer = ParticleLayer(kBigTextLayer);
    TImageBank* bank = BoardHost().Resources().ImageBank.get();
    if (layer == nullptr || bank == nullptr) return nullptr;
    // Zero stands for the middle of the screen, so a text cannot be placed at y = 0 itself.
    const float py = y == 0.0f ? float(ScreenHeight / 2) : y;
    TParticlePtr p =
        Add(layer, float(ScreenWidth / 2) + kBoardShiftX, py, bank->Find(imageKey), {.Scale = 0.2f});
    if (!p) return nullptr;
    // The timeline ends it; the fade alone must not cut its last phase short.
    p->KillOnFade = false;
    p->NoOutOfBounds = true;
    TParticlePhasePtr grow = p->AddPhase(200);
    grow->SetFade(200, 0, 0);
    grow->DoScale = 1;
    grow->ScaleSpeed = 0.02f;
    TParticlePhasePtr hold = p->AddPhase(holdMs);
    // Sets the exact size for the hold, whatever scale the growth from 0.2 had reached when its
    // 200 ms ran out.
    hold->Scale = 1.0f;
    hold->Alpha = 1;
    TParticlePhasePtr leave = p->AddPhase(700);
    leave->SetFade(0, 0, 700);
    leave->dy = -0.2f;
    // The timeline is started only after all its phases have been added.
    p->StartPhases();
    return p;
}

TParticlePtr ShowGoText(std::function<void()> whenDone) {
    TParticleList* layer = ParticleLayer(kBigTextLayer);
    TImageBank* bank = BoardHost().Resources().ImageBank.get();
    // A missing bank becomes a null picture instead of an early return, so that every failure
    // meets in the one branch below that still runs whenDone.
    TGameImagePtr img = bank != nullptr ? bank->Find("go") : nullptr;
    TParticlePtr p =
        Add(layer, float(ScreenWidth / 2) + kBoardShiftX, float(ScreenHeight / 2), img, {.Scale = 2.0f});
    if (!p) {
        // Without the picture the level still starts with its sound.
        if (whenDone) whenDone();
        return nullptr;
    }
    p->KillOnFade = false;
    p->NoOutOfBounds = true;
    // The text comes in large at 2.0 and shrinks through all three phases, slowly during the hold
    // so that it never stands quite still. Together they take 250 + 500 + 250 = 1000 ms.
    TParticlePhasePtr in = p->AddPhase(250);
    in->SetFade(250, 0, 0);
    in->DoScale = 1;
    in->ScaleSpeed = -0.015f;
    TParticlePhasePtr hold = p->AddPhase(500);
    hold->Alpha = 1;
    hold->DoScale = 1;
    hold->ScaleSpeed = -0.001f;
    TParticlePhasePtr out = p->AddPhase(250);
    out->SetFade(0, 0, 250);
    out->DoScale = 1;
    out->ScaleSpeed = -0.015f;
    // The callback hangs on the last phase and takes whenDone over by move, which is possible
    // because the branch that calls it directly has already returned. The test inside matters:
    // calling an empty std::function throws.
    out->UserFunction = [done = std::move(whenDone)](TParticle&) {
        if (done) done();
    };
    p->StartPhases();
    return p;
}

// ------------------------------------------------------------------ bursts

void LaunchFirework(float x, float y, int n, const TColor& colour) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    // Leaving here also skips the random draws, and the code below can rely on a layer.
    if (layer == nullptr) return;
    const TColorPtr tint = Tint(colour.R, colour.G, colour.B);
    if (TParticlePtr flash = Add(layer, x, y, Pic(kFireworkFlash),
                                 {.FadeMs = 250.0f, .LightBlend = true, .Scale = 0.02f, .ScaleSpeed = 0.02f}))
        flash->Color = tint;
    const int count = ScaledParticleCount(n);
    // Drawn once and shared by both batches of sparks, so one firework is small or wide as a
    // whole. Its lowest value, 0.5, stays above the 0.1 at which the speeds start.
    const float s = Rand(0.5f, 2.5f); // how far this firework reaches
    for (int i = 0; i < count; ++i) {
        const float angle = Rand(0.0f, 360.0f);
        const float v = Rand(0.1f, s);
        TParticlePtr p = Add(layer, x, y, Pic(kFireworkSpark),
                             {.Dx = v * std::cos(angle * kDegToRad),
                              .Dy = v * std::sin(angle * kDegToRad),
                              .LightBlend = true,
                              .Scale = 0.3f + 0.9f * v / s,
                              .ScaleSpeed = -0.005f});
        // The layer and picture are the same for every pass, so if one particle cannot be made the
        // rest cannot either.
        if (!p) break;
        p->Color = tint;
        // Turns the picture to the direction of flight; the same angle gave dx and dy.
        p->Rotation = angle;
        p->SetFade(50, RandInt(300, 400), RandInt(100, 200));
        // Air drag: every tick each axis loses a share of its speed.
        p->UserMove = [](TParticle& q) {
            // The position moves with the present speed first and the drag comes after. At Delta 1
            // a dx of 2 drops to 1.984. Both axes lose the same share, so the spark slows without
            // changing direction.
            q.x += q.dx * Delta;
            q.y += q.dy * Delta;
            q.dx -= 0.008f * q.dx * Delta;
            q.dy -= 0.008f * q.dy * Delta;
        };
    }
    // A second batch of common sparks falls through the first, with lighter gravity than usual
    // (1/160 against 1/120). The recipe's fade time is 0 because SetFade gives each spark its own
    // timing right after.
    for (int i = 0; i < count; ++i) {
        TParticlePtr p =
            Spark(layer, x, y, Rand(-s, s), Rand(-s, s), tint, {1.0f / 160.0f, 0.0f, 0.3f, 0.8f});
        if (p) p->SetFade(50, RandInt(350, 450), RandInt(150, 250));
    }
}

// The three greens run from the outermost ring inwards; the large ring below starts at 5.6 and so
// reaches beyond them all.
void GoalCompleteBurst(float x, float y) {
    ShowRingBurst(x, y,
                  {kRing,
                   {Tint(50, 255, 150), Tint(0, 255, 50), Tint(155, 255, 0)},
                   kLargeRing,
                   Tint(50, 255, 50),
                   5.6f,
                   0.06f});
}

// The rings begin to fade at once, over 400 ms, and appear at any particle setting; only the
// number of sparks is scaled. A missing layer needs no test, since Ring and Spark both pass it on
// to Add.
void SpawnJiggleDust(const TGameGrid& board, int n) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    const float x = BoardCentreX(board), y = BoardCentreY(board);
    BoardCentreRings(layer, x, y, kDust, 0, 0, 400);
    RadialSparks(layer, x, y, ScaledParticleCount(n), {200, 255, 100, 200, 100, 200});
}

// Built like SpawnJiggleDust, but its rings hold for 100 ms before a 200 ms fade, and its tints
// lean towards blue.
void SpawnLevelEndGemBurst(const TGameGrid& board, int n) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    const float x = BoardCentreX(board), y = BoardCentreY(board);
    BoardCentreRings(layer, x, y, kSoftRing, 0, 100, 200);
    RadialSparks(layer, x, y, ScaledParticleCount(n), {150, 200, 150, 200, 200, 255});
}

// The large ring has half the size and half the shrink of the one in ShowBonus2Appears (2.8 and
// 0.03 against 5.6 and 0.06), so both shrink by the same proportion over the same time.
void ShowBonus1Appears(float x, float y) {
    ShowRingBurst(x, y,
                  {kGlint,
                   {Tint(255, 50, 50), Tint(50, 255, 50), Tint(50, 50, 255)},
                   kLargeRing,
                   Tint(255, 150, 100),
                   2.8f,
                   0.03f});
    BonusLabel(x, y, kBonus1Label);
}

// The label is added after the rings and independently of them, so it still shows if a ring's
// picture is missing from the table.
void ShowBonus2Appears(float x, float y) {
    ShowRingBurst(x, y,
                  {kRing,
                   {Tint(255, 50, 50), Tint(50, 255, 50), Tint(50, 50, 255)},
                   kLargeRing,
                   Tint(255, 150, 100),
                   5.6f,
                   0.06f});
    BonusLabel(x, y, kBonus2Label);
}

void FreshStartBurst(float x, float y, int n) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    const int count = ScaledParticleCount(n);
    for (int i = 0; i < count; ++i) {
        // Every value is drawn into a local first, which fixes the order of the draws. The speed
        // starts at 1, so no piece is left hanging at the centre.
        const float a = Rand(0.0f, 360.0f) * kDegToRad;
        const float v = Rand(1.0f, 4.0f);
        const float growth = Rand(0.008f, 0.01f);
        const float scale = Rand(0.8f, 1.25f);
        const float spin = Rand(0.5f, 1.0f);
        const int turn = RandomTurn();
        TParticlePtr p = Add(layer, x, y, RandomPic(kFirstFreshStart, kLastFreshStart),
                             {.Dx = v * std::cos(a),
                              .Dy = v * std::sin(a),
                              .Gravity = 1.0f / 80.0f,
                              .LightBlend = true,
                              .Rotate = turn,
                              .RotationSpeed = spin,
                              .Scale = scale,
                              .ScaleSpeed = growth});
        if (!p) break;
        p->Color = RandomTint({100, 200, 100, 200, 100, 200});
        // No fade time was passed in the options; this gives each picture 100 + 500 + 300 = 900 ms
        // while it keeps growing.
        p->SetFade(100, 500, 300);
    }
}

// ------------------------------------------------------------------ pieces

void SpawnGemShards(float x, float y, int shards, int sparks, TParticleList* list) {
    TParticleList* layer = Target(list, kEffectLayer);
    const int shardCount = ScaledParticleCount(shards);
    for (int i = 0; i < shardCount; ++i) {
        const float size = Rand(0.3f, 0.5f);
        const float spin = Rand(0.2f, 1.0f);
        const int turn = RandomTurn();
        // Each shard starts up to 18 pixels from the centre on either axis and has no speed, so
        // the group covers the piece's area and turns on the spot.
        TParticlePtr p =
            Add(layer, x + Rand(-18.0f, 18.0f), y + Rand(-18.0f, 18.0f), RandomPic(kFirstShard, kLastShard),
                {.LightBlend = true, .Rotate = turn, .RotationSpeed = spin, .Scale = size});
        if (!p) break;
        p->Color = RandomTint(kAnyBright);
        // Drawn once per shard and used by both the first and the last phase, which keeps the
        // growing and the shrinking equal.
        const float growth = Rand(0.004f, 0.01f);
        // Grows in, holds, then shrinks out as fast as it grew.
        TParticlePhasePtr in = p->AddPhase(200);
        in->SetFade(200, 0, 0);
        // The particle's spin is copied into each of the three phases, so the shard turns at one
        // steady rate through the whole timeline.
        in->DoRotate = p->DoRotate;
        in->RotationSpeed = p->RotationSpeed;
        in->DoScale = 1;
        in->ScaleSpeed = growth;
        TParticlePhasePtr hold = p->AddPhase(100);
        hold->Alpha = 1;
        hold->DoRotate = p->DoRotate;
        hold->RotationSpeed = p->RotationSpeed;
        TParticlePhasePtr out = p->AddPhase(200);
        out->SetFade(0, 0, 200);
        out->DoRotate = p->DoRotate;
        out->RotationSpeed = p->RotationSpeed;
        out->DoScale = 1;
        // This phase lasts 200 ms like the first one, so the opposite speed brings the shard back
        // to about the size it started with.
        out->ScaleSpeed = -growth;
        p->StartPhases();
    }
    // The sparks have their own count and pictures, so they still come when the shard loop has
    // stopped early or had nothing to make.
    const int sparkCount = ScaledParticleCount(sparks);
    for (int i = 0; i < sparkCount; ++i)
        ShardSpark(layer, x, y);
}

// Lays several copies of one additive picture over each other, so the count sets the brightness.
// The slight drift, at most 0.1 on each axis, pulls them apart as they fade.
void SpawnGemFlash(float x, float y, int n, TParticleList* list) {
    TParticleList* layer = Target(list, kEffectLayer);
    const int count = ScaledParticleCount(n);
    for (int i = 0; i < count; ++i) {
        const float dy = Rand(-0.1f, 0.1f);
        const float dx = Rand(-0.1f, 0.1f);
        Add(layer, x, y, Pic(kFlash), {.Dx = dx, .Dy = dy, .FadeMs = 500.0f, .LightBlend = true});
    }
}

void SpawnGemDebris(float x, float y, float dx, float dy, float scale, TParticleList* list) {
    TParticleList* layer = Target(list, kEffectLayer);
    // The outro changes only effects bound for the normal layer; a caller with its own list gets
    // the glow below even while the outro runs.
    if (list == nullptr && BoardHost().OutroRunning()) {
        // The closing animation leaves a soft ring where each piece was.
        if (TParticlePtr p =
                Add(layer, x, y, Pic(kSoftRing),
                    {.Dx = dx, .Dy = dy, .LightBlend = true, .Scale = 0.2f, .ScaleSpeed = 0.0133f}))
            p->SetFade(0, 200, 100);
        // The ring replaces the glow, so the function must end here even if the ring could not be
        // added.
        return;
    }
    // Start size and growth both follow the piece's scale, so the glow keeps its proportion to the
    // piece: at scale 0.5 it starts at 0.15 and grows by 0.0075.
    TParticlePtr p = Add(layer, x, y, Pic(kGlow),
                         {.Dx = dx,
                          .Dy = dy,
                          .LightBlend = true,
                          .Rotate = 1,
                          .RotationSpeed = 0.4f,
                          .Scale = 0.3f * scale,
                          .ScaleSpeed = 0.015f * scale});
    if (!p) return;
    // A random starting angle keeps neighbouring glows, which share one picture and one spin, from
    // looking alike.
    p->Rotation = float(RandInt(1, 360));
    p->Color = Tint(255, 255, 150);
    p->SetFade(50, 100, 150);
}

// The push and the scale reach only the debris; shards, sparks and flash depend on the big flag.
// The debris is a single particle at any setting, while the rest is scaled by the functions
// called: at 50 a small explosion has 1 shard, 2 sparks and 1 flash, a big one 2, 5 and 2.
void SpawnPieceExplosion(float x, float y, bool big, float dx, float dy, float scale, TParticleList* list) {
    SpawnGemDebris(x, y, dx, dy, scale, list);
    SpawnGemShards(x, y, big ? 5 : 3, big ? 10 : 4, list);
    SpawnGemFlash(x, y, big ? 4 : 2, list);
}

void SpawnGemMoveDust(float x, float y, int n) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    // The puff itself is added at any particle setting; only the reddish sparks after it are
    // scaled.
    Add(layer, x, y, Pic(kDust), {.FadeMs = 250.0f, .LightBlend = true, .Scale = 0.2f, .ScaleSpeed = 0.02f});
    ScatteredSparks(layer, x, y, ScaledParticleCount(n), {225, 255, 50, 100, 50, 100});
}

// The four burst functions differ only in picture and growth. This one shares its picture with the
// soft gunk splash, so changing that table entry changes both.
void SpawnType13BugBurst(float x, float y, float scale, TParticleList* list) {
    BugBurst(x, y, scale, kGunkSplash, 0.008f, list);
}
void SpawnType14BugBurst(float x, float y, float scale, TParticleList* list) {
    BugBurst(x, y, scale, kRazovuruBurst, 0.0075f, list);
}
void SpawnType15BugBurst(float x, float y, float scale, TParticleList* list) {
    BugBurst(x, y, scale, kRodovadiBurst, 0.0075f, list);
}
void SpawnType16BugBurst(float x, float y, float scale, TParticleList* list) {
    BugBurst(x, y, scale, kZadovavBurst, 0.0075f, list);
}

void SpawnGunkRemovedSplash(float cellX, float cellY, int hard, TParticleList* list) {
    // Half a piece's width and height are added to turn the cell's corner into its centre, the
    // point the particle is placed on.
    StripOnce(Target(list, kGunkLayer), cellX + float(TGem::w2), cellY + float(TGem::h2),
              hard ? kHardGunkSplash : kGunkSplash, 1.0f, 0.008f);
}

void SpawnUnlockSparks(float x, float y, int n) {
    TParticleList* layer = ParticleLayer(kBurstLayer);
    const int count = ScaledParticleCount(n);
    for (int i = 0; i < count; ++i) {
        // One draw carries both direction and speed: -2 becomes a turn of -1 at speed 2. The sign
        // has to be split off because the options take the two separately.
        const float spin = Rand(-3.0f, 3.0f);
        const float scale = Rand(0.6f, 1.0f);
        const float dy = Rand(-1.1f, 0.0f);
        const float dx = Rand(-1.1f, 1.1f);
        TParticlePtr p = Add(layer, x + Rand(-18.0f, 18.0f), y + Rand(-18.0f, 18.0f),
                             RandomPic(kFirstLockShard, kLastLockShard),
                             {.Dx = dx,
                              .Dy = dy,
                              .Gravity = 0.025f,
                              .Rotate = spin < 0.0f ? -1 : 1,
                              .RotationSpeed = std::fabs(spin),
                              .Scale = scale});
        if (!p) break;
        // The shards stay fully visible for 500 ms and fade over the next 500, while gravity of
        // 0.025 bends their upward start into a fall.
        p->SetFade(0, 500, 500);
    }
}

// Lives for 100 + 200 + 200 = 500 ms. The result is null when the layer or the picture is missing,
// which the caller has to test before attaching it.
TParticlePtr SpawnGemGlint(float x, float y) {
    TParticlePtr p = Add(ParticleLayer(kEffectLayer), x, y, Pic(kGlint),
                         {.LightBlend = true, .Scale = 0.75f, .ScaleSpeed = 0.0045f});
    if (p) p->SetFade(100, 200, 200);
    return p;
}

// ------------------------------------------------------------------ sparkles

void SpawnHotSpotSparkles(float x, float y, int n) {
    TParticleList* layer = ParticleLayer(kEffectLayer);
    // A single ring marks the spot at any particle setting, so the effect remains visible when the
    // sparks scale down to none.
    Ring(layer, x, y, kSoftRing, Tint(255, 100, 100), 0.2f, 0.0133f, 0, 150, 150);
    // The wider limits throw these sparks further than the default ones, both sideways and up.
    ScatteredSparks(layer, x, y, ScaledParticleCount(n), {200, 255, 0, 150, 0, 150}, 0.75f, 0.8f, 0.5f);
}

void SpawnStatSparkles(float x, float y, int n, TParticleList* list) {
    TParticleList* layer = Target(list, kEffectLayer);
    // The sparks are spread over a strip 276 pixels wide and 20 high around the point, enough to
    // cover a line of text instead of one spot.
    const int count = ScaledParticleCount(n);
    for (int i = 0; i < count; ++i)
        ShardSpark(layer, x + Rand(-138.0f, 138.0f), y + Rand(-10.0f, 10.0f));
}

void SpawnAdsecSparks(float x, float y, int n) {
    ScatteredSparks(ParticleLayer(kEffectLayer), x, y, ScaledParticleCount(n), {100, 150, 200, 255, 200, 255},
                    1.0f, 1.2f, 0.5f);
}

void SpawnCoinSparks(float x, float y, int n) {
    ScatteredSparks(ParticleLayer(kEffectLayer), x, y, ScaledParticleCount(n),
                    {200, 255, 200, 255, 100, 255});
}

void SpawnChargeSparks(float x, float y, int n, const TColor& colour) {
    // Each range has the same lower and upper end, so the random tint can only give the charge's
    // own colour.
    ScatteredSparks(ParticleLayer(kEffectLayer), x, y, ScaledParticleCount(n),
                    {colour.R, colour.R, colour.G, colour.G, colour.B, colour.B});
}

void EmitAdsecTrail(TParticleGenerator& g) {
    TrailSpark(g, Rand(-10.0f, 10.0f), Rand(-10.0f, 10.0f), 2.0f, RandomTint({80, 120, 200, 255, 200, 255}),
               0.3f, 250.0f);
}

void EmitCoinTrail(TParticleGenerator& g) {
    // The vertical offset runs from -5 to 0, so the sparks start level with the generator or above
    // it, never below.
    TrailSpark(g, Rand(-5.0f, 5.0f), Rand(-5.0f, 0.0f), 2.0f, RandomTint({200, 255, 200, 255, 100, 255}),
               0.3f, 250.0f);
}

void EmitSparkleTrail(TParticleGenerator& g) {
    // Takes only a sixth of the generator's speed, where the other two trails take half, so the
    // sparks fall further behind and draw a longer tail. The channels may go down to 0, which
    // allows strong, saturated colours.
    TrailSpark(g, Rand(-10.0f, 10.0f), Rand(-10.0f, 10.0f), 6.0f, RandomTint({0, 255, 0, 255, 0, 255}), 0.5f,
               300.0f);
}

// ------------------------------------------------------------------ the board's effects

namespace {

// Particle picture of the gunk blob.
constexpr int kGunkBlobParticle = 30;

// A bursting Vadoviraza's blob: its strip plays once under the pieces, shrinking, and
// when it ends the cell under it gets a layer of gunk (hard gunk over gunk).
void GunkBlob(const TGem& gem) {
    const TParticleData* data = GameParticles.Get(kGunkBlobParticle);
    TParticlePtr p = Add(ParticleLayer(kGunkLayer), gem.x, gem.y, Pic(kGunkBlobParticle),
                         {.Scale = 1.2f, .ScaleSpeed = -0.005f});
    if (!p) return;
    // The strip and the landing phase share this length, so the gunk is timed to the end of the
    // animation. Without a usable entry both fall back to 500 ms.
    const int ms = data != nullptr && data->AnimLength > 0 ? data->AnimLength : 500;
    if (data != nullptr && data->Frames > 1) p->SetupAnim(data->Frames, ms, {.Loop = false});
    TParticlePhasePtr landing = p->AddPhase(ms);
    landing->UserFunction = [&board = gem.Board()](TParticle& blob) {
        // The callback holds the board and not the piece, which may be gone by then, so the board
        // must outlive the blob. The cell is found from the blob's own position at landing.
        TCell* c = board.Cells(board.ScreenXToGridColumn(blob.x), board.ScreenYToGridRow(blob.y));
        // Nothing is laid outside the grid, on an inactive cell or beyond the level's width and
        // height.
        if (c == nullptr || !c->active || c->x >= board.levelwidth || c->y >= board.levelheight) return;
        // Ice is filled first and armour only on top of it: an empty cell gets ice 1, a second
        // blob gives armour 1, and a third changes nothing.
        if (c->ice == 0)
            c->ice = 1;
        else if (c->armour == 0)
            c->armour = 1;
        else
            return;
        // Reached only when a layer was really added, because the full cell returned above. A cell
        // that receives both ice and armour therefore adds 2 to the total.
        board.IceTotal += 1;
    };
    p->StartPhases();
}

// Adapts the free functions to the interface the board calls: it unpacks position and scale from
// the piece and leaves the rest to them. It holds no state of its own, so a single instance is
// enough.
class TBoardEffects : public IBoardEffects {
  public:
    // Each of the four bug types has its own burst, drawn at the piece's current scale; other
    // types show nothing.
    void BugBurst(TGem& gem) override {
        switch (gem.GemType) {
        case gemtype::Vadoviraza:
            SpawnType13BugBurst(gem.x, gem.y, gem.ScaleX);
            break;
        case gemtype::Razovuru:
            SpawnType14BugBurst(gem.x, gem.y, gem.ScaleX);
            break;
        case gemtype::Rodovadi:
            SpawnType15BugBurst(gem.x, gem.y, gem.ScaleX);
            break;
        case gemtype::Zadovav:
            SpawnType16BugBurst(gem.x, gem.y, gem.ScaleX);
            break;
        default:
            break;
        }
    }
    void PieceDebris(TGem& gem, bool big, float pushX, float pushY) override {
        SpawnPieceExplosion(gem.x, gem.y, big, pushX, pushY, gem.ScaleX);
    }
    // A quieter end than PieceDebris: one glow without push and a flash of up to four copies at
    // full setting, with no shards or sparks.
    void DestroyDebris(TGem& gem) override {
        SpawnGemDebris(gem.x, gem.y, 0.0f, 0.0f, gem.ScaleX);
        SpawnGemFlash(gem.x, gem.y, 4);
    }
    void DustPuff(float x, float y, int count) override { SpawnGemMoveDust(x, y, count); }
    void LevelEndBurst(TGameGrid& board) override { SpawnLevelEndGemBurst(board, 100); }
    void AttachGlint(TGem& gem) override {
        // The bombs' fuses sit high: their glint goes a little lower.
        const bool bomb = gem.GemType >= gemtype::SquareBomb && gem.GemType <= gemtype::SquareBomb + 4;
        // Y grows downwards, so adding 4 lowers the glint. The offset applies to the five
        // consecutive types from SquareBomb to SquareBomb + 4.
        TParticlePtr glint = SpawnGemGlint(gem.x, gem.y + (bomb ? 4.0f : 0.0f));
        if (!glint) return;
        gem.AttachedSprite = glint;
        // Once the glint has gone the piece may glint again.
        glint->UserKill = [owner = gem.weak_from_this()](TParticle& self) {
            // The piece is held weakly, since it already owns the glint and a strong pointer back
            // would keep both alive. The comparison leaves a newer glint alone if the attached
            // sprite was replaced before this one ended.
            if (TSpritePtr piece = owner.lock())
                if (piece->AttachedSprite.get() == &self) piece->AttachedSprite = nullptr;
        };
    }
    void ShowMatchScore(TGameGrid& board, int gx, int gy, float y) override {
        ::ShowMatchScore(board, gx, gy, 1, 1, int(y), 0);
    }
    // The leading :: is needed here and in the methods below that share a free function's name,
    // since the member would otherwise hide it.
    void ShowBigText(const char* name, int ms) override { ::ShowBigText(name, ms); }
    void SpawnJiggleDust(TGameGrid& board, int count) override { ::SpawnJiggleDust(board, count); }
    void LaunchGunkBlob(TGem& gem) override { GunkBlob(gem); }
    TGemPtr FindBugToShock(TGem& gem) override { return ::FindBugToShock(gem); }
    void LaunchShockBolt(TGem& from, TGem& to, int ms) override { ::LaunchShockBolt(from, to, ms); }
    void SendPowerupCharge(TGameGrid& board, float x, float y, int medicalValue) override {
        ::SendPowerupCharge(board, x, y, medicalValue);
    }
};

TBoardEffects boardEffects;
// Starts at the built-in effects and is never null, which lets BoardEffects return a reference
// without a test.
IBoardEffects* currentEffects = &boardEffects;

} // namespace

IBoardEffects& BoardEffects() {
    return *currentEffects;
}

void SetBoardEffects(IBoardEffects* effects) {
    // Null brings the built-in effects back. The pointer is only stored, never owned, so a
    // replacement must live until it has been swapped out again.
    currentEffects = effects != nullptr ? effects : &boardEffects;
}
