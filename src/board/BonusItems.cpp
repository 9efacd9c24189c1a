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

// Length of a fireball's step along a row or column. The diagonal value below keeps the same
// total, since 2.12 on both axes comes to 3.
constexpr float kStraightSpeed = 3.0f;
// Each axis of a diagonal fireball: 3 × sin 45°.
constexpr float kDiagonalSpeed = 3.0f * 0.70710678f;
// Upper limits: with fewer target cells on the board, that many fewer candies or coins fly.
constexpr int kCandies = 8, kGrantCoins = 10;
constexpr int kMegaPillSparks = 200, kFreshStartSparks = 25;
constexpr int kGrantLabel = 69;
// The order of the numbers matters: CalcGPAreaAffected takes every type from gemtype::SquareBomb
// up to kDiagonalBomb for a bomb.
constexpr int kRowBomb = 30, kColumnBomb = 31, kCrossBomb = 32, kDiagonalBomb = 33, kFreshStart = 34,
              kCandyBag = 35, kMegaPill = 36;
// The pointer must rest this long on a bomb before its reach shows.
constexpr int kBombReachMs = 250;

float CellCentreX(const TGameGrid& board, int column) {
    return float(board.GridColumnToScreenX(column) + board::CellSize / 2);
}
float CellCentreY(const TGameGrid& board, int row) {
    return float(board.GridRowToScreenY(row) + board::CellSize / 2);
}

// Up to `wanted` distinct cells of `pool`, drawn with the 15-bit generator. Each draw takes
// one of the cells not drawn yet, so no draw is ever wasted on a repeat.
std::vector<TCell*> DrawCells(std::vector<TCell*> pool, int wanted) {
    std::vector<TCell*> out;
    // Ends early when the pool runs dry: 5 cells with 8 wanted give 5, and an empty pool gives an
    // empty list.
    while (int(out.size()) < wanted && !pool.empty()) {
        const int i = BoardRandom().RandomRange(0, int(pool.size()) - 1);
        out.push_back(pool[std::size_t(std::clamp(i, 0, int(pool.size()) - 1))]);
        // Uses the same clamped index as the line above, so the cell taken out is the one just
        // drawn. `pool` is a copy, so the caller's list stays whole.
        pool.erase(pool.begin() + std::clamp(i, 0, int(pool.size()) - 1));
    }
    return out;
}

// The active cells other than (x, y) holding no bonus item; `unlockedOnly` also leaves
// out locked cells.
std::vector<TCell*> TargetPool(const TGameGrid& board, int x, int y, bool unlockedOnly) {
    std::vector<TCell*> pool;
    for (int i = 0; i < board.ActiveCellCount; ++i) {
        TCell* c = board.ActiveCells[std::size_t(i)];
        if (c == nullptr || !c->active || (c->x == x && c->y == y)) continue;
        if (unlockedOnly && c->GemLocked) continue;
        // A bonus item rules a cell out, but an empty cell passes and can be a target.
        if (c->Gem && gemtype::IsBonus(c->Gem->GemType)) continue;
        pool.push_back(c);
    }
    return pool;
}

// The square bomb: every cell of the 3 by 3 square; a cell with nothing in it burns the
// pieces falling through it.
void SquareBomb(TGameGrid& board, int mx, int my) {
    for (int y = my - 1; y <= my + 1; ++y)
        for (int x = mx - 1; x <= mx + 1; ++x) {
            if (board.GetCell(x, y) == nullptr) continue;
            // When DestroyCell returns false, falling pieces are looked for by their position on
            // the screen instead of through the cell.
            if (board.DestroyCell(x, y, 0, 0)) continue;
            const float left = float(board.GridColumnToScreenX(x)), top = float(board.GridRowToScreenY(y));
            const float size = float(board::CellSize);
            for (const TGemPtr& g : board.GemList.Pieces()) {
                if (g->dy <= 0.0f || g->IsExploding() || g->Swapping) continue;
                if (g->x >= left && g->x <= left + size && g->y >= top && g->y <= top + size) g->Explode();
            }
        }
    ExplodeBomb(CellCentreX(board, mx), CellCentreY(board, my));
}

// Collects the flight paths first, then launches them: a row or column bomb sends two balls, a
// cross bomb takes both pairs and sends four, a diagonal bomb sends four. `direction` is the sign
// of the horizontal movement, or of the vertical one when the ball flies straight up or down.
void Fireballs(TGameGrid& board, int mx, int my, int type) {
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
        LaunchFireball(board, mx, my, w.dx, w.dy, w.direction);
}

// Locked cells can be targets here, unlike for the coins of a medical grant.
void CandyBag(TGameGrid& board, int mx, int my) {
    for (TCell* c : DrawCells(TargetPool(board, mx, my, false), kCandies))
        StartCandyBag(board, CellCentreX(board, mx), CellCentreY(board, my), CellCentreX(board, c->x),
                      CellCentreY(board, c->y));
}

// The sparks and the music fade come with every pill, but the sound plays only when
// StartSlowMotion returns true.
void MegaPill(TGameGrid& board, int mx, int my) {
    const float x = CellCentreX(board, mx), y = CellCentreY(board, my);
    StartMegaPill(board, x, y, kMegaPillSparks);
    if (BoardHost().StartSlowMotion(x, y)) board.PlayBoardSound("slow down");
    Game.Audio.MusicFadeOutSet(100);
}

// Sends up to ten coins to unlocked cells and files a counter under the same number, by which
// StartInstantBonus finds it when a coin is clicked. With 4 possible cells, 4 coins fly and the
// counter is set up for 4.
void MedicalGrant(TGameGrid& board, int mx, int my) {
    BoardHost().MedicalGrantOpened();
    const std::vector<TCell*> targets = DrawCells(TargetPool(board, mx, my, true), kGrantCoins);
    for (TCell* c : targets)
        LaunchGrantCoins(board, CellCentreX(board, mx), CellCentreY(board, my), CellCentreX(board, c->x),
                         CellCentreY(board, c->y), board.GrantNumber);
    if (TParticleList* layer = ParticleLayer(2))
        if (TGameImagePtr img = GameParticles.Image(kGrantLabel)) {
            TParticlePtr p = layer->AddNew(int(CellCentreX(board, mx)), int(CellCentreY(board, my)), img,
                                           {.Scale = 0.8f, .ScaleSpeed = 0.002f, .LifeMs = 800.0f});
            p->SetFade(50, 550, 400);
        }
    // A grant without a free cell throws no coin and leaves no counter that could never settle.
    if (!targets.empty()) board.GrantList.push_back({board.GrantNumber, int(targets.size()), 0, 0});
    // Raised last, because the coins and the counter above must share one number and the next
    // grant needs its own.
    board.GrantNumber += 1;
}

} // namespace

// Sets off the bonus item in cell (x, y) and returns true when its type is handled. Each item is
// cleared with DestroyCell before its effect is launched, except the square bomb, whose own cell
// is the middle of the square it destroys.
bool TGameGrid::StartInstantBonus(int x, int y) {
    TCell* cell = GetCell(x, y);
    if (cell == nullptr || !cell->Gem || cell->Gem->GemType < gemtype::FirstBonus) return false;
    // Keeps the piece alive even if the cell lets go of it while the item is being carried out.
    const TGemPtr gem = cell->Gem;
    const int type = gem->GemType;
    StopHint();
    PlayBoardSound(TBonus::SoundName(type));
    switch (type) {
    case gemtype::Coin:
        if (gem->GrantNumber > 0)
            if (TGrantCounter* c = TGrantCounter::FindCounter(*this, gem->GrantNumber))
                c->IncCoinsCollected(*this);
        DestroyCell(x, y, 1, 0);
        LaunchCoin(*this, CellCentreX(*this, x), CellCentreY(*this, y));
        BoardHost().CoinCollected();
        break;
    case gemtype::SquareBomb:
        SquareBomb(*this, x, y);
        break;
    case kRowBomb:
    case kColumnBomb:
    case kCrossBomb:
    case kDiagonalBomb:
        DestroyCell(x, y, 0, 0);
        Fireballs(*this, x, y, type);
        break;
    case kFreshStart:
        gem->AttachedSprite = nullptr;
        DestroyCell(x, y, 1, 0);
        BoardHost().StartFreshStart();
        FreshStartBurst(CellCentreX(*this, x), CellCentreY(*this, y), kFreshStartSparks);
        BoardEffects().ShowBigText("Fresh_Start", 1300);
        ComboTotal = 0;
        break;
    case kCandyBag:
        DestroyCell(x, y, 1, 0);
        CandyBag(*this, x, y);
        break;
    case kMegaPill:
        DestroyCell(x, y, 1, 0);
        MegaPill(*this, x, y);
        break;
    case gemtype::MedicalGrant:
        DestroyCell(x, y, 1, 0);
        MedicalGrant(*this, x, y);
        break;
    default:
        return false;
    }
    // Comes after the effects, because a lock struck through TCell::ChainReact is only queued in
    // UnlockList at that moment.
    ProcessUnlocks();
    BoardHost().ResetSwapHintCounter();
    return true;
}

// Highlights the cells a bomb would reach and returns true once the pointer has rested on it long
// enough. Each call adds Delta to the resting time, and a change of cell starts it again from
// zero.
bool TGameGrid::CalcGPAreaAffected(int x, int y) {
    if (x == Lastmx && y == Lastmy) {
        // The time runs whatever the cell holds, so a bomb that arrives under a pointer already at
        // rest can show its reach at once.
        MouseOverCounter += Delta;
    } else {
        Lastmx = x;
        Lastmy = y;
        MouseOverCounter = 0.0f;
    }
    const TCell* cell = GetCell(x, y);
    if (cell == nullptr || cell->GemLocked || !cell->Gem) return false;
    const int type = cell->Gem->GemType;
    if (type < gemtype::SquareBomb || type > kDiagonalBomb || cell->Gem->Locked) return false;
    if (MouseOverCounter < Game.CalcAnimLength(kBombReachMs)) return false;
    if (type == gemtype::SquareBomb) {
        // For a bomb in a border cell this passes coordinates one place off the board, so
        // HighlightCell has to accept them.
        for (int cy = y - 1; cy <= y + 1; ++cy)
            for (int cx = x - 1; cx <= x + 1; ++cx)
                HighlightCell(cx, cy);
        return true;
    }
    if (type == kRowBomb || type == kCrossBomb)
        for (int cx = 0; cx < levelwidth; ++cx)
            HighlightCell(cx, y);
    if (type == kColumnBomb || type == kCrossBomb)
        for (int cy = 0; cy < levelheight; ++cy)
            HighlightCell(x, cy);
    // Marks the bomb's own cell, then walks each of the four arms until there is no cell. From (2,
    // 1) the arm up and left marks (1, 0) and stops at (0, -1).
    if (type == kDiagonalBomb) {
        HighlightCell(x, y);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                for (int cx = x + sx, cy = y + sy; GetCell(cx, cy) != nullptr; cx += sx, cy += sy)
                    HighlightCell(cx, cy);
    }
    return true;
}
