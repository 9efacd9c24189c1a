/*
 * Keeps the pieces of one board in CompareY order, which is also their drawing order, and runs the
 * board-wide steps over them: the tick, movement, drawing, snapping and the level-end motions.
 * Those steps go through ForEach, whose callback may take pieces out while the walk goes on.
 * Remove therefore blanks the entry during a walk, and Compact drops the blanks once the outermost
 * walk has ended. Falling changes the order without moving list entries, so SortAll has to restore
 * it outside a walk.
 */
#include "board/GemList.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Bonus.h"
#include "board/GameGrid.h"
#include "platform/Backend.h"

namespace {

// Null when no backend is set up; Draw then skips clipping and the hint arrow but still calls
// DrawGem.
plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

// Where a piece must not show above: the top edge of its column's first cell, while the
// piece drops in from above the board (a new piece starts a cell above it). None at the
// level end, whose pieces may fly anywhere.
bool DropInClip(const TGem& gem, float& top) {
    const TGameGrid& board = gem.Board();
    if (!BoardHost().PlayerAlive()) return false;
    const int col = board.ScreenXToGridColumn(gem.x);
    if (col < 0 || col >= board.levelwidth || col >= board::GridColumns || board.TopRowCount[col] <= 0)
        return false;
    // Entry 0 of the column's top row list is taken as the edge; a negative row means there is
    // none to clip at.
    const int row = board.TopRowCells[col][0];
    if (row < 0) return false;
    top = float(board.GridRowToScreenY(row));
    // A piece resting in the first row may swell over the edge when pointed at: only a
    // dropping one, or one still above the edge, is cut.
    return gem.dy > 0.0f || gem.y < top;
}

// The board's centre as the level-end motions measure it: the top-left corner of
// the middle cell.
float CentreX(const TGameGrid& board) {
    // With sx = 0 and 9 columns this gives 192, the left edge of column 4. With 8 columns it gives
    // 168, halfway between the left edges of columns 3 and 4.
    return float(board.sx) + float(48 * board.levelwidth - 48) / 2.0f;
}
float CentreY(const TGameGrid& board) {
    return float(board.sy) + float(48 * board.levelheight - 48) / 2.0f;
}

// Twice the board's fall delay of 6 ticks, between two rows dropping off.
constexpr float kNoMoreRowDelay = 12.0f;

} // namespace

// ---------------------------------------------------------------- the list

TGemList& TGemList::operator=(TGemList&& other) noexcept {
    // OwnBoard is not taken over: this list stays with its board, and the pieces moved in are
    // re-pointed to it below.
    Items = std::move(other.Items);
    Walking = other.Walking;
    Blanked = other.Blanked;
    for (const TGemPtr& gem : Items)
        if (gem) gem->OwnBoard = OwnBoard;
    return *this;
}

// Puts the piece before the first one that compares greater, so it lands behind its equals. Null
// is ignored, but a piece already in the list is not noticed, so the caller must not insert it
// twice. During a walk, a piece placed further on is still visited and one placed behind is not.
int TGemList::InsertGem(const TGemPtr& gem) {
    if (!gem) return 0;
    auto it = std::find_if(Items.begin(), Items.end(),
                           [&](const TGemPtr& p) { return p && TGem::CompareY(*p, *gem) == 1; });
    Items.insert(it, gem);
    return 0;
}

bool TGemList::Remove(const TGemPtr& gem) {
    if (!gem) return false;
    auto it = std::find(Items.begin(), Items.end(), gem);
    if (it == Items.end()) return false;
    // Erasing here would invalidate the iterator ForEach stands on, so the entry stays as a null
    // and Blanked asks for the cleanup.
    if (Walking > 0) {
        *it = nullptr; // dropped once the walk ends
        Blanked = true;
    } else
        Items.erase(it);
    return true;
}

int TGemList::Contains(const TGemPtr& gem) const {
    return gem && std::find(Items.begin(), Items.end(), gem) != Items.end() ? 1 : 0;
}

// Blanked entries are left out, so the number is right even in the middle of a walk.
int TGemList::Count() const {
    return int(std::count_if(Items.begin(), Items.end(), [](const TGemPtr& p) { return p != nullptr; }));
}

TGemPtr TGemList::First() const {
    for (const TGemPtr& p : Items)
        if (p) return p;
    return nullptr;
}

// The copy shares ownership, so its pieces stay alive and its order fixed whatever later happens
// to the list.
std::vector<TGemPtr> TGemList::Pieces() const {
    std::vector<TGemPtr> out;
    for (const TGemPtr& p : Items)
        if (p) out.push_back(p);
    return out;
}

// Walks may nest: Walking counts the depth, and Compact does nothing until the outermost walk has
// brought it back to 0.
void TGemList::ForEach(const std::function<void(const TGemPtr&)>& fn) {
    Walking += 1;
    for (auto it = Items.begin(); it != Items.end(); ++it) {
        // Hold the piece: fn may take it out of the list.
        const TGemPtr gem = *it;
        if (gem) fn(gem);
    }
    Walking -= 1;
    Compact();
}

void TGemList::Compact() {
    if (Walking == 0 && Blanked) {
        Items.remove(nullptr);
        Blanked = false;
    }
}

// ---------------------------------------------------------------- the tick

int TGemList::Manage() {
    TBonus::ManageAnimCounters();
    // Emptied before the walk so that ProcessUnlocks, called after it, sees just this tick's
    // entries.
    Board().UnlockList.clear();
    int exploding = 0;
    ForEach([&](const TGemPtr& gem) {
        if (!gem->IsExploding()) {
            // Each step may end the piece; the later ones leave an exploded piece alone.
            gem->ManageMouseOver();
            if (!gem->IsExploding()) gem->ManageBlink();
            if (!gem->IsExploding()) gem->ManageAllAnims();
            if (!gem->IsExploding()) gem->ManageAgitate();
            if (!gem->IsExploding()) gem->ManageChainReaction();
            return;
        }
        // Set even when the piece is removed below, so the tick that clears the last explosion
        // still returns 1 and the next one returns 0.
        exploding = 1;
        gem->ExplosionCounter -= Delta;
        if (gem->ExplosionCounter > 0.0f) {
            gem->Rotation += gem->RotationSpeed * Delta;
            // Exploding bonus items other than the coin fade by 0.02 per unit of Delta: a glow of
            // 1 is gone after 50 units.
            if (gemtype::IsBonus(gem->OrigGemType) && gem->OrigGemType != gemtype::Coin)
                gem->TSprite::Glow = std::max(0.0f, gem->TSprite::Glow - 0.02f * Delta);
            return;
        }
        // The cell and the tag are released only if they still belong to this piece; another may
        // have taken them over during the explosion.
        if (TCell* c = Board().Cells(gem->gx, gem->gy); c != nullptr && c->Gem == gem) c->Gem = nullptr;
        if (TCell* c = Board().Cells(gem->tagx, gem->tagy); c != nullptr && c->TaggedBy == gem) c->UnTag(gem);
        Remove(gem);
        gem->Kill();
    });
    Board().ProcessUnlocks();
    return exploding;
}

// ---------------------------------------------------------------- whole-board operations

int TGemList::ApplyLocks() {
    // A locked piece can neither go on with a chain reaction nor shake, so both counters are
    // zeroed.
    ForEach([](const TGemPtr& gem) {
        if (!gem->Locked) return;
        gem->ChainReactCounter = 0.0f;
        if (gem->IsAgitated()) {
            gem->VibrateCounter = 0.0f;
            gem->offx = gem->offy = 0.0f;
            // The offset stays in use if a hint wobble is running, as that needs it too.
            gem->UseOffset = gem->HintWobble;
            if (gem->GemType == gemtype::Rodovadi) gem->ShowStrip();
        }
    });
    return 0;
}

void TGemList::ClearAll() {
    ForEach([this](const TGemPtr& gem) {
        Remove(gem);
        gem->Kill();
    });
}

// Exploding pieces have type -1 and so do not count. The result is also stored on the board as
// LevelEndBugCount.
int TGemList::CountBugs() {
    int n = 0;
    ForEach([&](const TGemPtr& gem) { n += gem->IsBug(); });
    Board().LevelEndBugCount = n;
    return n;
}

int TGemList::Draw() {
    plat::Renderer* gfx = Gfx();
    ForEach([gfx](const TGemPtr& gem) {
        // Swapping pieces are held back and drawn after the locks, the destination first, so that
        // the source passes over it.
        if (gem->Swapping) return;
        float top = 0.0f;
        const bool clip = gfx != nullptr && DropInClip(*gem, top);
        if (clip) gfx->setClipTop(top);
        gem->DrawGem();
        if (clip) gfx->clearClip();
    });
    Board().DrawLocks();
    if (Board().SwapDest && Board().SwapDest->Swapping) Board().SwapDest->DrawGem();
    if (Board().SwapSource && Board().SwapSource->Swapping) Board().SwapSource->DrawGem();
    plat::Renderer* r = Gfx();
    if (Board().HintCounter > 0.0f && Board().HintDirection >= 1 && Board().HintDirection <= 4 &&
        r != nullptr && Board().HintArrowImage && Board().HintArrowImage->image) {
        const float g = Board().HintGlow.ratio;
        // The arrow's distance from the cell's centre swings with the glow: 19 pixels at ratio 0,
        // 24 at 0.5 and 29 at 1.
        const float o = 10.0f * g + 19.0f;
        float px = float(Board().GridColumnToScreenX(Board().HintX) + 24);
        float py = float(Board().GridRowToScreenY(Board().HintY) + 24);
        float angle = 0.0f;
        // The picture points up when unrotated. Directions 1 to 4 are down, right, up and left,
        // and the arrow is shifted the same way it points.
        switch (Board().HintDirection) {
        case 1:
            py += o;
            angle = 180.0f;
            break;
        case 2:
            px += o;
            angle = 90.0f;
            break;
        case 3:
            py -= o;
            break;
        default:
            px -= o;
            angle = 270.0f;
            break;
        }
        const plat::Image& arrow = *Board().HintArrowImage->image;
        r->setRotation(angle);
        r->drawImage(arrow, px, py, 0);
        // The second pass brightens the arrow in step with the glow; a ratio of 0.5 gives a grey
        // of 102.
        const float s = 0.8f * g * 255.0f;
        r->setBlend(plat::Blend::Light);
        r->setColor(int(s), int(s), int(s));
        r->drawImage(arrow, px, py, 0);
        // Blend, colour and rotation are put back, or whatever is drawn next would inherit them.
        r->setBlend(plat::Blend::Alpha);
        r->setColor(255, 255, 255);
        r->setRotation(0.0f);
    }
    return 0;
}

int TGemList::ExplodeAll() {
    const float cx = CentreX(Board()), cy = CentreY(Board());
    const bool outro = BoardHost().OutroRunning();
    ForEach([&](const TGemPtr& gem) {
        if (gem->IsExploding()) return;
        // The push points away from the centre and grows with distance: a piece 96 pixels to the
        // right gets about 0.4 to 1.0.
        const float pushX = (gem->x - cx) * BoardRandom().UniformFloat(0.004167f, 0.010417f);
        const float pushY = (gem->y - cy) * BoardRandom().UniformFloat(0.004167f, 0.010417f);
        gem->Explode({.Big = false, .PushX = pushX, .PushY = pushY});
        // During the outro the lock bursts as well; otherwise it is left alone.
        if (outro) gem->ExplodeLock();
    });
    Board().PlayBoardSound("Level End Explosion");
    BoardEffects().LevelEndBurst(Board());
    return 0;
}

// Starts the same countdown on the bugs that have none running. A bug already counting down keeps
// its own time, so a repeated call does not delay it.
void TGemList::ExplodeBugs() {
    Board().ChainReactionDelay = int(Game.CalcAnimLength(250));
    ForEach([](const TGemPtr& gem) {
        if (gem->IsBug() && gem->ChainReactCounter == 0.0f) {
            gem->ChainReactCounter = float(gem->Board().ChainReactionDelay);
            gem->ChainReactCounterLength = gem->Board().ChainReactionDelay;
        }
    });
}

void TGemList::JoinAll() {
    ForEach([](const TGemPtr& gem) {
        if (gem->GemType == gemtype::Zadovav && !gem->Locked) gem->JoinWrapper();
    });
}

// In normal play this moves and turns the pieces. While the no-more-moves sequence runs, rows drop
// off one at a time instead, from NoMoreRow upwards, and pieces that have not been released stay
// still.
int TGemList::MoveAll() {
    IBoardHost& host = BoardHost();
    const bool noMoreMoves = host.NoMoreMovesRunning();
    if (noMoreMoves) {
        float& delay = Board().NoMoreDelayCounter;
        int& row = Board().NoMoreRow;
        delay -= Delta;
        if (delay <= 0.0f) {
            delay = kNoMoreRowDelay;
            // Below row 0 nothing is left to release, though the pieces already falling go on.
            if (row >= 0) {
                const int falling = row;
                ForEach([&](const TGemPtr& gem) {
                    if (gem->gy != falling) return;
                    // A positive dy is what marks a piece as falling in the loop below, which
                    // moves it in this same call. It gains 0.05 per unit of Delta, so it has
                    // reached 0.65 when the next row starts 12 units later.
                    gem->dy = 0.05f;
                    BoardEffects().DustPuff(gem->x, gem->y, 8);
                });
                row -= 1;
                Board().PlayBoardSound("no more moves pop");
            }
        }
    }
    ForEach([&](const TGemPtr& gem) {
        if (!noMoreMoves) {
            gem->Move();
            gem->MoveAttachedSprite();
            gem->ManageRotation();
        } else if (gem->dy > 0.0f) {
            gem->Move();
            gem->MoveAttachedSprite();
            gem->dy += 0.05f * Delta;
        }
    });
    return 0;
}

void TGemList::SetShadow() {
    const int setting = Board().ShadowSetting;
    ForEach([&](const TGemPtr& gem) {
        if (setting > 49)
            gem->TSprite::SetShadow(1, 1.5f, 1.5f, 0.4f);
        else
            gem->Shadow = 0;
    });
}

int TGemList::SnapToGrid() {
    ForEach([](const TGemPtr& gem) {
        // The cell comes from where the piece is on screen, not from its old gx and gy. The cell
        // it came from is not cleared here, and if two pieces land in one cell the later in the
        // list takes it.
        const int c = gem->Board().ScreenXToGridColumn(gem->x);
        const int r = gem->Board().ScreenYToGridRow(gem->y);
        TCell* cell = gem->Board().LevelCell(c, r);
        if (cell == nullptr) return; // off the level: left where it is
        const float oldX = gem->x, oldY = gem->y;
        gem->CalcCoords(c, r);
        cell->Gem = gem;
        if (gem->AttachedSprite) {
            // The attached sprite moves by the same amount to keep its place on the piece: a snap
            // from 100 to 96 shifts it by -4.
            gem->AttachedSprite->x += gem->x - oldX;
            gem->AttachedSprite->y += gem->y - oldY;
        }
    });
    return 0;
}

// Copies the lock state from the cell at gx and gy, so these must be up to date. A locked coin is
// reset to its first frame and a locked wildcard is set upright.
int TGemList::SnapToGridPart2() {
    ForEach([](const TGemPtr& gem) {
        TCell* cell = gem->Board().LevelCell(gem->gx, gem->gy);
        if (cell == nullptr) return;
        gem->Locked = cell->GemLocked;
        if (!gem->Locked) return;
        if (gem->GemType == gemtype::Coin) {
            gem->AnimCounter = 0.0f;
            gem->frame = 0;
        } else if (gem->GemType == gemtype::Wildcard) {
            gem->Rotation = 0.0f;
        }
    });
    return 0;
}

int TGemList::SortAll() {
    Compact();
    if (Walking > 0) return 0; // the order is restored by the next sort outside a walk
    // A stable insertion sort: after a tick the list is nearly in order, so a piece that fell past
    // another moves a step or two back and the rest cost one comparison each.
    const auto before = [](const TGemPtr& a, const TGemPtr& b) { return TGem::CompareY(*b, *a) == 1; };
    if (Items.empty()) return 0;
    for (auto it = std::next(Items.begin()); it != Items.end();) {
        // Taken before the splice, since afterwards the entry's neighbour is a different one.
        const auto next = std::next(it);
        auto pos = it;
        while (pos != Items.begin() && before(*it, *std::prev(pos)))
            --pos;
        if (pos != it) Items.splice(pos, Items, it);
        it = next;
    }
    return 0;
}

int TGemList::SpreadAll() {
    const float cx = CentreX(Board()), cy = CentreY(Board());
    ForEach([&](const TGemPtr& gem) {
        // Subtracting 24 turns the piece's centre into its top-left corner, the point CentreX and
        // CentreY measure.
        const float ox = gem->x - 24.0f - cx;
        const float oy = gem->y - 24.0f - cy;
        gem->DetachFromGrid();
        // A piece exactly in the centre would get no speed and never leave the board, so it goes
        // in a puff of dust.
        if (ox == 0.0f && oy == 0.0f) {
            BoardEffects().DustPuff(gem->x, gem->y, 8);
            Remove(gem);
            gem->Kill();
            return;
        }
        // Speed grows with distance, so the board spreads evenly outwards: 48 pixels off centre
        // gives about 0.5 to 0.8.
        gem->dx = ox * BoardRandom().UniformFloat(0.010417f, 0.016667f);
        gem->dy = oy * BoardRandom().UniformFloat(0.010417f, 0.016667f);
        gem->SetupRotation(BoardRandom().UniformFloat(1.0f, 2.0f), 3000, 0, 0);
        gem->Thrown = true;
    });
    return 0;
}

void TGemList::ThrowUp() {
    const float cx = CentreX(Board());
    // Lies 52 pixels below the board's bottom edge, so the distance to it is negative for pieces
    // on the board and dy sends them upwards. The bottom row is 100 above it and gets about -2.1
    // to -2.75; higher rows start faster and keep ahead.
    const float floor = float(Board().sy + 48 * Board().levelheight + 52);
    ForEach([&](const TGemPtr& gem) {
        gem->dx = (gem->x - 24.0f - cx) * BoardRandom().UniformFloat(0.00625f, 0.009375f);
        gem->dy = (gem->y - 24.0f - floor) * BoardRandom().UniformFloat(0.020833f, 0.0275f);
        gem->SetupRotation(BoardRandom().UniformFloat(1.0f, 2.0f), 3000, 0, 0);
        gem->DetachFromGrid();
        gem->Locked = 0;
        gem->Thrown = true;
    });
}
