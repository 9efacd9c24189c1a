// Bonus items clicked where they lie, and the reach of a bomb under the resting pointer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Game.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/BonusEffects.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/VisualEffects.h"
#include "toolkit/ParticleLayers.h"

namespace {

constexpr float kStraightSpeed = 3.0f;
// Each axis of a diagonal fireball: 3 × sin 45°.
constexpr float kDiagonalSpeed = 3.0f * 0.70710678f;
constexpr int kCandies = 8, kGrantCoins = 10;
constexpr int kMegaPillSparks = 200, kFreshStartSparks = 25;
constexpr int kGrantLabel = 69;
constexpr int kRowBomb = 30, kColumnBomb = 31, kCrossBomb = 32, kDiagonalBomb = 33, kFreshStart = 34,
              kCandyBag = 35, kMegaPill = 36;
// The pointer must rest this long on a bomb before its reach shows.
constexpr int kBombReachMs = 250;

float CellCentreX(int column) {
    return float(Grid.GridColumnToScreenX(column) + board::CellSize / 2);
}
float CellCentreY(int row) {
    return float(Grid.GridRowToScreenY(row) + board::CellSize / 2);
}

// Up to `wanted` distinct cells of `pool`, drawn with the 15-bit generator. Each draw takes
// one of the cells not drawn yet, so no draw is ever wasted on a repeat.
std::vector<TCell*> DrawCells(std::vector<TCell*> pool, int wanted) {
    std::vector<TCell*> out;
    while (int(out.size()) < wanted && !pool.empty()) {
        const int i = BoardRandom().RandomRange(0, int(pool.size()) - 1);
        out.push_back(pool[std::size_t(std::clamp(i, 0, int(pool.size()) - 1))]);
        pool.erase(pool.begin() + std::clamp(i, 0, int(pool.size()) - 1));
    }
    return out;
}

// The active cells other than (x, y) holding no bonus item; `unlockedOnly` also leaves
// out locked cells.
std::vector<TCell*> TargetPool(int x, int y, bool unlockedOnly) {
    std::vector<TCell*> pool;
    for (int i = 0; i < Grid.ActiveCellCount; ++i) {
        TCell* c = Grid.ActiveCells[std::size_t(i)];
        if (c == nullptr || !c->active || (c->x == x && c->y == y)) continue;
        if (unlockedOnly && c->GemLocked) continue;
        if (c->Gem && gemtype::IsBonus(c->Gem->GemType)) continue;
        pool.push_back(c);
    }
    return pool;
}

// The square bomb: every cell of the 3 by 3 square; a cell with nothing in it burns the
// pieces falling through it.
void SquareBomb(int mx, int my) {
    for (int y = my - 1; y <= my + 1; ++y)
        for (int x = mx - 1; x <= mx + 1; ++x) {
            if (Grid.GetCell(x, y) == nullptr) continue;
            if (Grid.DestroyCell(x, y, 0, 0)) continue;
            const float left = float(Grid.GridColumnToScreenX(x)), top = float(Grid.GridRowToScreenY(y));
            const float size = float(board::CellSize);
            for (const TGemPtr& g : Grid.GemList.Pieces()) {
                if (g->dy <= 0.0f || g->IsExploding() || g->Swapping) continue;
                if (g->x >= left && g->x <= left + size && g->y >= top && g->y <= top + size) g->Explode();
            }
        }
    ExplodeBomb(CellCentreX(mx), CellCentreY(my));
}

void Fireballs(int mx, int my, int type) {
    struct Way {
        float dx, dy;
        int direction;
    };
    const float s = kStraightSpeed, d = kDiagonalSpeed;
    const Way left{-s, 0.0f, -1}, right{s, 0.0f, 1}, up{0.0f, -s, -1}, down{0.0f, s, 1};
    std::vector<Way> ways;
    if (type == kRowBomb || type == kCrossBomb) {
        ways.push_back(left);
        ways.push_back(right);
    }
    if (type == kColumnBomb || type == kCrossBomb) {
        ways.push_back(up);
        ways.push_back(down);
    }
    if (type == kDiagonalBomb) ways = {{-d, -d, -1}, {d, -d, 1}, {-d, d, -1}, {d, d, 1}};
    for (const Way& w : ways)
        LaunchFireball(mx, my, w.dx, w.dy, w.direction);
}

void CandyBag(int mx, int my) {
    for (TCell* c : DrawCells(TargetPool(mx, my, false), kCandies))
        StartCandyBag(CellCentreX(mx), CellCentreY(my), CellCentreX(c->x), CellCentreY(c->y));
}

void MegaPill(int mx, int my) {
    const float x = CellCentreX(mx), y = CellCentreY(my);
    StartMegaPill(x, y, kMegaPillSparks);
    if (BoardHost().StartSlowMotion(x, y)) Grid.PlayBoardSound("slow down");
    Game.MusicFadeOutSet(100);
}

void MedicalGrant(int mx, int my) {
    BoardHost().MedicalGrantOpened();
    const std::vector<TCell*> targets = DrawCells(TargetPool(mx, my, true), kGrantCoins);
    for (TCell* c : targets)
        LaunchGrantCoins(CellCentreX(mx), CellCentreY(my), CellCentreX(c->x), CellCentreY(c->y),
                         Grid.GrantNumber);
    if (TParticleList* layer = ParticleLayer(2))
        if (TGameImagePtr img = GameParticles.Image(kGrantLabel)) {
            TParticlePtr p = layer->AddNew(int(CellCentreX(mx)), int(CellCentreY(my)), img, 0.0f, 0.0f, 0.0f,
                                           0.0f, 0, 0, 0.0f, 0.8f, 0.002f, 800.0f, 0);
            p->SetFade(50, 550, 400);
        }
    // A grant without a free cell throws no coin and leaves no counter that could never settle.
    if (!targets.empty()) Grid.GrantList.push_back({Grid.GrantNumber, int(targets.size()), 0, 0});
    Grid.GrantNumber += 1;
}

} // namespace

int TGameGrid::StartInstantBonus(int x, int y) {
    TCell* cell = GetCell(x, y);
    if (cell == nullptr || !cell->Gem || cell->Gem->GemType < gemtype::FirstBonus) return 0;
    const TGemPtr gem = cell->Gem;
    const int type = gem->GemType;
    StopHint();
    PlayBoardSound(TBonus::SoundName(type));
    switch (type) {
    case gemtype::Coin:
        if (gem->GrantNumber > 0)
            if (TGrantCounter* c = TGrantCounter::FindCounter(gem->GrantNumber)) c->IncCoinsCollected();
        DestroyCell(x, y, 1, 0);
        LaunchCoin(CellCentreX(x), CellCentreY(y));
        BoardHost().CoinCollected();
        break;
    case gemtype::SquareBomb:
        SquareBomb(x, y);
        break;
    case kRowBomb:
    case kColumnBomb:
    case kCrossBomb:
    case kDiagonalBomb:
        DestroyCell(x, y, 0, 0);
        Fireballs(x, y, type);
        break;
    case kFreshStart:
        gem->AttachedSprite = nullptr;
        DestroyCell(x, y, 1, 0);
        BoardHost().StartFreshStart();
        FreshStartBurst(CellCentreX(x), CellCentreY(y), kFreshStartSparks);
        BoardEffects().ShowBigText("Fresh_Start", 1300);
        ComboTotal = 0;
        break;
    case kCandyBag:
        DestroyCell(x, y, 1, 0);
        CandyBag(x, y);
        break;
    case kMegaPill:
        DestroyCell(x, y, 1, 0);
        MegaPill(x, y);
        break;
    case gemtype::MedicalGrant:
        DestroyCell(x, y, 1, 0);
        MedicalGrant(x, y);
        break;
    default:
        return 0;
    }
    ProcessUnlocks();
    BoardHost().ResetSwapHintCounter();
    return 1;
}

int TGameGrid::CalcGPAreaAffected(int x, int y) {
    if (x == Lastmx && y == Lastmy) {
        MouseOverCounter += Delta;
    } else {
        Lastmx = x;
        Lastmy = y;
        MouseOverCounter = 0.0f;
    }
    const TCell* cell = GetCell(x, y);
    if (cell == nullptr || cell->GemLocked || !cell->Gem) return 0;
    const int type = cell->Gem->GemType;
    if (type < gemtype::SquareBomb || type > kDiagonalBomb || cell->Gem->Locked) return 0;
    if (MouseOverCounter < Game.CalcAnimLength(kBombReachMs)) return 0;
    if (type == gemtype::SquareBomb) {
        for (int cy = y - 1; cy <= y + 1; ++cy)
            for (int cx = x - 1; cx <= x + 1; ++cx)
                HighlightCell(cx, cy);
        return 1;
    }
    if (type == kRowBomb || type == kCrossBomb)
        for (int cx = 0; cx < levelwidth; ++cx)
            HighlightCell(cx, y);
    if (type == kColumnBomb || type == kCrossBomb)
        for (int cy = 0; cy < levelheight; ++cy)
            HighlightCell(x, cy);
    if (type == kDiagonalBomb) {
        HighlightCell(x, y);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                for (int cx = x + sx, cy = y + sy; GetCell(cx, cy) != nullptr; cx += sx, cy += sy)
                    HighlightCell(cx, cy);
    }
    return 1;
}
