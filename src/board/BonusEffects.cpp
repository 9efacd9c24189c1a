#include "board/BonusEffects.h"

#include <cmath>

#include "app/Color.h"
#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/Bonus.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/VisualEffects.h"
#include "toolkit/ParticleGenerator.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Particle pictures by their number in the particle table.
enum Picture : int {
    kFireworkFlash = 9,
    kSparkle = 17,
    kGlow = 18,
    kCoinRing = 19,
    kSmallGlow = 23,
    kFireballForward = 65,
    kFireballBack = 66,
    kBombFlash = 67,
    kCoinLabel = 68,
};

constexpr int kEffectLayer = 2, kBurstLayer = 3, kTrailLayer = 4, kFireballLayer = 5;
// Half a cell: how near a falling piece must come to a fireball to burn.
constexpr float kReach = 24.0f;
// The wildcard's frame on the gem strip.
constexpr int kWildcardFrame = 16;
// A pixel count big enough that a trail lasts as long as its particle.
constexpr int kEndlessTrail = 1 << 30;

} // namespace

namespace effects {

TGameImagePtr Pic(int n) {
    return GameParticles.Image(n);
}

// A particle on layer `layer`, made even when the picture is missing, so what it does to
// the board never depends on the data set; null only without the layer.
TParticlePtr Make(int layer, float x, float y, const TGameImagePtr& img, const TParticleOptions& options) {
    TParticleList* list = ParticleLayer(layer);
    if (list == nullptr) return nullptr;
    TParticlePtr p = list->AddNew(int(x), int(y), img, options);
    p->SetPosition(x, y);
    return p;
}

TFlight Toward(float x, float y, float tx, float ty, float speed) {
    const float ox = tx - x, oy = ty - y;
    const float d = std::sqrt(ox * ox + oy * oy);
    if (d <= 0.0f || speed <= 0.0f) return {};
    return {ox / d * speed, oy / d * speed, d / speed};
}

void Aim(TParticle& p, float tx, float ty, const TParticle::Callback& arrive) {
    p.DestX = int(tx);
    p.DestY = int(ty);
    p.DestinationReached = arrive;
}

// A trail of one spark every `ticks` / (particle amount) ticks; none at amount 0 (the
// interval would divide by it).
void AddTrail(TParticle& p, float ticks, void (*emit)(TParticleGenerator&)) {
    if (Game.Particles <= 0) return;
    const float intervalTicks = ticks / (float(Game.Particles) / 100.0f);
    const float ms = intervalTicks * 1000.0f / float(Game.FixedRateLogic.FramerateDefault);
    auto g = TParticleGenerator::Create(p.x, p.y, kEndlessTrail, ms, emit, 0, 0, 0);
    g->dx = p.dx;
    g->dy = p.dy;
    p.ParticleGenerator = g;
}

// A companion that flies alongside for exactly the flight time.
TParticlePtr Companion(int layer, float x, float y, const TFlight& f, int picture, int light, float turn,
                       float scale) {
    const float ms = f.ticks * 1000.0f / float(Game.FixedRateLogic.FramerateDefault);
    TParticlePtr p = Make(layer, x, y, Pic(picture),
                          {.Dx = f.dx,
                           .Dy = f.dy,
                           .LightBlend = light != 0,
                           .Rotate = 1,
                           .RotationSpeed = turn,
                           .Scale = scale,
                           .LifeMs = ms});
    if (p) p->NoOutOfBounds = true;
    return p;
}

// A piece a flying effect can take: there, not already exploding and not swapping.
bool Takeable(const TGemPtr& g) {
    return g && g->GemType != gemtype::Exploded && !g->Swapping;
}

} // namespace effects

namespace {
using namespace effects;

// The cell a flying item was sent to, from its stored column and row.
TCell* TargetCell(TGameGrid& board, const TParticle& p) {
    return board.GetCell(p.Data2, p.Data3);
}

// Clears the way for a new piece in `cell`: its piece and any piece on its way in go.
void EmptyForNewPiece(TGameGrid& board, TCell& cell) {
    board.DeleteGem(cell.x, cell.y);
    if (const TGemPtr incoming = cell.TaggedBy) {
        cell.UnTag(incoming);
        board.GemList.Remove(incoming);
        incoming->Kill();
        board.DecreaseBugsTotal(incoming->GemType);
    }
}

// A fireball or the mega pill's ring touching a falling piece burns it.
void BurnFallingNear(TGameGrid& board, float x, float y) {
    for (const TGemPtr& g : board.GemList.Pieces()) {
        if (g->dy <= 0.0f || !Takeable(g)) continue;
        if (std::fabs(g->x - x) <= kReach && std::fabs(g->y - y) <= kReach) g->Explode({.ItemSound = true});
    }
}

} // namespace

// ------------------------------------------------------------------ the coin

TParticlePtr LaunchCoin(TGameGrid& board, float x, float y) {
    const struct {
        float ox, oy, scale, growth;
    } sparkles[] = {
        {-25.0f, -20.0f, 0.4f, 0.02f}, {25.0f, 20.0f, 0.3f, 0.016f}, {20.0f, -25.0f, 0.2f, 0.012f}};
    for (const auto& s : sparkles)
        if (TParticlePtr p = Make(kEffectLayer, x + s.ox, y + s.oy, Pic(kSparkle),
                                  {.Scale = s.scale, .ScaleSpeed = s.growth}))
            p->SetFade(50, 150, 100);
    const TFlight f = Toward(x, y, CoinTargetX, CoinTargetY, 4.0f);
    TParticlePtr coin = Make(kEffectLayer, x, y, Pic(kGlow),
                             {.Dx = f.dx, .Dy = f.dy, .Rotate = 1, .RotationSpeed = 5.0f, .Scale = 0.45f});
    if (!coin) return nullptr;
    coin->NoOutOfBounds = true;
    coin->Data1 = CoinScore;
    Aim(*coin, CoinTargetX, CoinTargetY, [&board](TParticle& c) { OnCoinArrive(board, c); });
    AddTrail(*coin, 10.0f, EmitCoinTrail);
    Companion(kEffectLayer, x, y, f, kGlow, 0, 3.0f, 0.4f);
    Companion(kEffectLayer, x, y, f, kSmallGlow, 1, 2.0f, 1.0f);
    if (TParticlePtr label = Make(kEffectLayer, x, y, Pic(kCoinLabel),
                                  {.Dy = -0.5f, .Scale = 0.5f, .ScaleSpeed = 0.0055f, .LifeMs = 800.0f}))
        label->SetFade(50, 250, 300);
    return coin;
}

void OnCoinArrive(TGameGrid& board, TParticle& coin) {
    BoardHost().IncreaseScore(coin.Data1);
    coin.Kill();
    if (TParticlePtr p = Make(kEffectLayer, CoinTargetX, CoinTargetY, Pic(kGlow),
                              {.FadeMs = 250.0f, .LightBlend = true, .Scale = 0.45f}))
        p->NoOutOfBounds = true;
    for (const float scale : {0.2f, 0.1f})
        if (TParticlePtr p =
                Make(kEffectLayer, CoinTargetX, CoinTargetY, Pic(kCoinRing),
                     {.FadeMs = 250.0f, .LightBlend = true, .Scale = scale, .ScaleSpeed = 0.02f}))
            p->NoOutOfBounds = true;
    SpawnCoinSparks(CoinTargetX, CoinTargetY, ScaledParticleCount(30));
    board.PlayBoardSound("Coin Hit");
}

// ------------------------------------------------------------------ bombs

void ExplodeBomb(float x, float y) {
    if (TParticlePtr p = Make(kBurstLayer, x, y, Pic(kBombFlash),
                              {.Rotate = 1, .RotationSpeed = 1.8f, .ScaleSpeed = 0.03f}))
        p->SetFade(50, 150, 150);
    const struct {
        float turn;
        int g, b;
    } glows[] = {{2.0f, 220, 120}, {1.3f, 180, 100}};
    for (const auto& gl : glows)
        if (TParticlePtr p =
                Make(kBurstLayer, x, y, Pic(kGlow),
                     {.LightBlend = true, .Rotate = 1, .RotationSpeed = gl.turn, .ScaleSpeed = 0.03f})) {
            p->Color = TColor::Create(255, gl.g, gl.b, 1.0f);
            p->SetFade(50, 150, 150);
        }
}

TParticlePtr LaunchFireball(TGameGrid& board, int column, int row, float dx, float dy, int direction) {
    const float x = float(board.GridColumnToScreenX(column) + board::CellSize / 2);
    const float y = float(board.GridRowToScreenY(row) + board::CellSize / 2);
    const int picture = direction < 0 ? kFireballBack : kFireballForward;
    TParticlePtr p = Make(kFireballLayer, x, y, Pic(picture),
                          {.Dx = dx, .Dy = dy, .Rotate = direction < 0 ? -1 : 1, .RotationSpeed = 1.5f});
    if (!p) return nullptr;
    p->ScaleX = float(direction < 0 ? -1 : 1);
    p->Data1 = column;
    p->Data2 = row;
    p->Data3 = picture;
    p->UserMove = [&board](TParticle& f) { MoveFireball(board, f); };
    return p;
}

void MoveFireball(TGameGrid& board, TParticle& p) {
    p.x += p.dx * Delta;
    p.y += p.dy * Delta;
    const int column = board.ScreenXToGridColumn(p.x), row = board.ScreenYToGridRow(p.y);
    if (column != p.Data1 || row != p.Data2) {
        p.Data1 = column;
        p.Data2 = row;
        if (TCell* c = board.GetCell(column, row); c != nullptr && c->active) {
            const TGemPtr g = c->Gem;
            if ((g && g->GemType > 0 && !g->Swapping) || (!g && c->GemLocked)) {
                board.Unselect(column, row);
                board.DestroyCell(column, row, 0, 1);
            }
        }
    }
    BurnFallingNear(board, p.x, p.y);
    // The trail: on about a fifth of the ticks, a smaller copy drifting behind. Its draws
    // stay on the board's source: one a tick whatever the particle amount, so the game
    // never depends on that setting through them.
    if (BoardRandom().UniformInt(0, 100) < int(20.0f * Delta)) {
        const float f = BoardRandom().UniformFloat(0.6f, 0.8f);
        const float ox = BoardRandom().UniformFloat(-5.0f, 5.0f),
                    oy = BoardRandom().UniformFloat(-5.0f, 5.0f);
        const float fade = BoardRandom().UniformFloat(400.0f, 500.0f);
        // The board's draws keep their order: the shrink before the size.
        const float shrink = BoardRandom().UniformFloat(0.001f, 0.002f);
        const float size = BoardRandom().UniformFloat(0.6f, 0.8f);
        if (TParticlePtr t = Make(kTrailLayer, p.x + ox, p.y + oy, Pic(p.Data3),
                                  {.Dx = p.dx * f,
                                   .Dy = p.dy * f,
                                   .FadeMs = fade,
                                   .LightBlend = true,
                                   .Rotate = p.DoRotate,
                                   .RotationSpeed = p.RotationSpeed,
                                   .Scale = size,
                                   .ScaleSpeed = -shrink}))
            t->Rotation = p.Rotation;
    }
}

// ------------------------------------------------------------------ the candy bag

TParticlePtr StartCandyBag(TGameGrid& board, float x, float y, float tx, float ty) {
    const TFlight f = Toward(x, y, tx, ty, BoardRandom().UniformFloat(1.0f, 1.5f));
    TParticlePtr p = Make(kEffectLayer, x, y, TGem::GemStrip,
                          {.Dx = f.dx, .Dy = f.dy, .Rotate = 1, .RotationSpeed = 4.0f});
    if (!p) return nullptr;
    p->ImageFrame = kWildcardFrame;
    p->NoOutOfBounds = true;
    p->Data2 = board.ScreenXToGridColumn(tx);
    p->Data3 = board.ScreenYToGridRow(ty);
    Aim(*p, tx, ty, [&board](TParticle& c) { CandyArrived(board, c); });
    AddTrail(*p, 10.0f, EmitSparkleTrail);
    return p;
}

void CandyArrived(TGameGrid& board, TParticle& candy) {
    TCell* cell = TargetCell(board, candy);
    if (cell == nullptr || !cell->active) {
        candy.Kill();
        return;
    }
    if (cell->Gem && cell->Gem->Swapping) return; // tried again next tick
    EmptyForNewPiece(board, *cell);
    TGemPtr wild = TGem::CreateSpecial(cell->Board(), cell->x, cell->y, gemtype::Wildcard, 0);
    wild->Rotation = candy.Rotation;
    if (cell->GemLocked) {
        wild->Locked = 1;
        wild->Rotation = 0.0f;
    }
    cell->Gem = wild;
    board.GemList.InsertGem(wild);
    candy.Kill();
    board.CheckMatches();
    BoardHost().IncreaseKills(board.ProcessMatches());
}

// ------------------------------------------------------------------ the mega pill

TParticlePtr StartMegaPill(TGameGrid& board, float x, float y, int sparks) {
    TParticlePtr ring =
        Make(kEffectLayer, x, y, Pic(kFireworkFlash), {.LightBlend = true, .ScaleSpeed = 0.04f});
    if (ring) {
        ring->NoOutOfBounds = true;
        ring->Color = TColor::Create(59, 175, 255, 1.0f);
        ring->SetFade(0, 500, 500);
        ring->UserMove = [&board](TParticle& r) { MoveMegaPillParticle(board, r); };
    }
    const int n = ScaledParticleCount(sparks);
    TParticleList* layer = ParticleLayer(kEffectLayer);
    IBoardRandom& looks = EffectsRandom();
    for (int i = 0; i < n && layer != nullptr; ++i) {
        const float a = looks.UniformFloat(0.0f, 360.0f) * kDegToRad, v = looks.UniformFloat(0.1f, 4.0f);
        // The draws keep the order the effect has always made them in.
        const float scale = looks.UniformFloat(0.3f, 1.0f);
        const float spin = looks.UniformFloat(0.5f, 3.0f);
        if (TParticlePtr s = Make(kEffectLayer, x, y, Pic(12 + looks.UniformInt(0, 3)),
                                  {.Dx = v * std::cos(a),
                                   .Dy = v * std::sin(a),
                                   .FadeMs = 600.0f,
                                   .LightBlend = true,
                                   .Rotate = 1,
                                   .RotationSpeed = spin,
                                   .Scale = scale}))
            s->Color =
                TColor::Create(59 + looks.UniformInt(0, 100), 175 + looks.UniformInt(0, 80), 255, 1.0f);
    }
    board.MegaPillCounter = Game.CalcAnimLength(2000);
    return ring;
}

void MoveMegaPillParticle(TGameGrid& board, TParticle& ring) {
    ring.FloatData1 -= Delta;
    while (ring.FloatData1 <= 0.0f) {
        ring.FloatData1 += 2.0f;
        const int r = int((ring.ScaleX - 1.0f) * 50.0f + 48.0f);
        const float a = float(BoardRandom().UniformInt(0, 359)) * kDegToRad;
        const int column = board.ScreenXToGridColumn(ring.x + float(r) * std::cos(a));
        const int row = board.ScreenYToGridRow(ring.y + float(r) * std::sin(a));
        TCell* c = board.GetCell(column, row);
        if (c == nullptr || !c->active) continue;
        if (c->GemLocked) {
            if (board.Unlocked) {
                board.PlayUnlockSound();
                board.Unlocked = 0;
            }
            c->Unlock(1);
        } else if (Takeable(c->Gem) && !gemtype::IsBonus(c->Gem->GemType)) {
            board.Unselect(column, row);
            c->Gem->Explode({.ItemSound = true});
        }
    }
}

// ------------------------------------------------------------------ the medical grant

TParticlePtr LaunchGrantCoins(TGameGrid& board, float x, float y, float tx, float ty, int grantNumber) {
    const TFlight f = Toward(x, y, tx, ty, BoardRandom().UniformFloat(2.0f, 2.5f));
    TParticlePtr p =
        Make(kBurstLayer, x, y, TBonus::Image(gemtype::Coin), {.Dx = f.dx, .Dy = f.dy, .LifeMs = 5000.0f});
    if (!p) return nullptr;
    const TBonus* coin = TBonus::Bonuses[gemtype::Coin].get();
    const int frames = coin != nullptr ? coin->Frames : 20;
    p->SetupAnim(frames, 1000 + BoardRandom().UniformInt(-150, 150)); // one draw a coin, at any amount
    p->ImageFrame = 0;
    p->NoOutOfBounds = true;
    p->Data1 = grantNumber;
    p->Data2 = board.ScreenXToGridColumn(tx);
    p->Data3 = board.ScreenYToGridRow(ty);
    Aim(*p, tx, ty, [&board](TParticle& c) { OnGrantCoinArrive(board, c); });
    AddTrail(*p, 10.0f, EmitSparkleTrail);
    // A coin whose life ends in flight is lost to its grant, so the grant is still settled.
    p->UserKill = [&board](TParticle& self) {
        if (self.FloatData1 == 0.0f) TGrantCounter::CoinLost(board, self.Data1);
    };
    return p;
}

void OnGrantCoinArrive(TGameGrid& board, TParticle& flying) {
    TCell* cell = TargetCell(board, flying);
    if (cell == nullptr || !cell->active) {
        flying.Kill(); // nowhere to land: lost to its grant

        return;
    }
    if (cell->Gem && cell->Gem->Swapping) return; // tried again next tick
    EmptyForNewPiece(board, *cell);
    TGemPtr coin = TGem::CreateSpecial(cell->Board(), cell->x, cell->y, gemtype::Coin, 0);
    coin->GrantNumber = flying.Data1;
    coin->LifeCounter = flying.LifeCounter;
    coin->AnimLength = flying.AnimLength;
    coin->AnimCounter = flying.AnimCounter;
    coin->ImageFrame = flying.ImageFrame;
    if (cell->GemLocked) coin->Locked = 1;
    cell->Gem = coin;
    board.GemList.InsertGem(coin);
    flying.FloatData1 = 1.0f; // landed: the piece carries the coin on
    flying.Kill();
}
