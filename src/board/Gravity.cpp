// Gravity: pieces falling into freed cells, diagonal slides, new pieces at the entry
// cells, matching on landing, and the refill of a fresh start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

bool JoinedZadovav(const TGem* g) {
    return g != nullptr && g->GemType == gemtype::Zadovav && g->Joined != 0;
}

// A piece that may start to fall or slide: in its cell and doing nothing else.
bool Resting(const TCell& cell) {
    const TGem* g = cell.Gem.get();
    return g != nullptr && !cell.GemLocked && !g->Locked && g->dy == 0.0f &&
           g->GemType != gemtype::Exploded && !JoinedZadovav(g) && !g->Swapping;
}

// A cell a piece may fall into straight away.
bool FreeToEnter(const TCell* c) {
    return c != nullptr && c->active && !c->Gem && !c->GemLocked && !c->TaggedBy;
}

// What a falling piece's search for a piece below it reads of the pieces before it in the list.
// Copied once each piece's own step of the tick is done (no step moves another piece), so the
// search walks a compact array instead of every piece.
struct PlaceAbove {
    float x, y, dy;
    int gx;
};

} // namespace

void TGameGrid::CheckStaticGems() {
    if (int(FallCounter) <= 0) {
        for (int i = 0; i < ActiveCellCount; ++i) {
            TCell* cell = ActiveCells[std::size_t(i)];
            if (cell->y >= levelheight - 1 || !Resting(*cell)) continue;
            TCell* below = Cells(cell->x, cell->y + 1);
            if (!FreeToEnter(below)) continue;
            const TGemPtr gem = cell->Gem;
            DropSingleGem(gem, cell->x, cell->y, 0);
            below->Tag(gem);
        }
    }
    CheckTopRow();
    // Slides wait until no straight drop has started for a while.
    if (int(FallCounter) <= 0 && DiagonalFalling) {
        for (int i = 0; i < ActiveCellCount; ++i) {
            TCell* cell = ActiveCells[std::size_t(i)];
            if (cell->y >= levelheight - 1 || !Resting(*cell)) continue;
            CheckDiagonal(cell->x, cell->y, cell->Gem);
        }
    }
    if (FallCounter > 0.0f) FallCounter -= Delta;
}

void TGameGrid::DropSingleGem(const TGemPtr& piece, int x, int y, int direction) {
    const TGemPtr gem = piece; // may be the cell's own pointer, cleared below
    Unselect(x, y);
    if (direction != 0) {
        gem->dx = gravity::SlideSpeed * float(direction);
        gem->dy = gravity::SlideSpeed;
    } else {
        gem->dx = 0.0f;
        gem->dy = GravityOn ? gravity::StartSpeed : 1.0f;
    }
    if (TCell* c = Cells(x, y); c != nullptr && c->Gem == gem) c->Gem = nullptr;
    FallCounter = gravity::FallDelay;
}

int TGameGrid::CheckVerticalMovement(int x, int y) {
    for (int r = y - 1; r >= 0; --r) {
        const TCell* c = Cells(x, r);
        if (c == nullptr || !c->active || c->GemLocked) return 0;
        if (c->TaggedBy) return 1;
        if (c->Gem) return JoinedZadovav(c->Gem.get()) ? 0 : 1;
    }
    return 0;
}

int TGameGrid::CheckDiagonal(int x, int y, const TGemPtr& piece) {
    if (y >= levelheight - 1 || !piece) return 0;
    const TGemPtr gem = piece; // the caller may pass the cell's own pointer, which the drop clears
    // A wall is an inactive or locked cell or a joined Zadovav; open space lets the piece tip over.
    auto open = [](const TCell* c) {
        return c != nullptr && c->active && !c->GemLocked && !JoinedZadovav(c->Gem.get());
    };
    auto target = [&](int tx, int side) {
        const TCell* t = Cells(tx, y + 1);
        return FreeToEnter(t) && CheckVerticalMovement(tx, y + 1) == 0 &&
               (open(Cells(x + side, y)) || open(Cells(x, y + 1)));
    };
    const bool left = x > 0 && target(x - 1, -1);
    const bool right = x < levelwidth - 1 && target(x + 1, 1);
    if (!left && !right) return 0;
    int direction = left ? -1 : 1;
    if (left && right) direction = BoardRandom().RandomRange(1, 100) > 50 ? -1 : 1;
    DropSingleGem(gem, x, y, direction);
    Cells(x + direction, y + 1)->Tag(gem);
    return 1;
}

void TGameGrid::CheckTopRow() {
    if (!MakeNewGems || !BoardHost().PlayerAlive()) return;
    const int columns = std::min(levelwidth, board::GridColumns);
    for (int col = 0; col < columns; ++col) {
        for (int k = 0; k < TopRowCount[col] && k < board::MaxEntryCells; ++k) {
            TCell* cell = Cells(col, TopRowCells[col][k]);
            if (cell == nullptr || cell->Gem || cell->TaggedBy || cell->GemLocked) continue;
            const TGemPtr gem = TGem::CreateSpecial(*this, col, cell->y, TGem::GetRandom(*this), 1);
            gem->SetDropInY();
            GemList.InsertGem(gem);
            cell->Tag(gem);
        }
    }
}

int TGameGrid::DropGems() {
    if (!DropGemsFlag || GameMode == 1) return 0;
    if (BoardHost().NoMoreMovesRunning() || BoardHost().OutroRunning() || BoardHost().FreshStartRunning())
        return 0;
    CheckStaticGems();
    const bool gravityOn = GravityOn;
    bool exploding = false, fell = false, landed = false, settledLanding = false;
    const std::vector<TGemPtr> pieces = GemList.Pieces();
    std::vector<PlaceAbove> done(pieces.size());
    for (std::size_t idx = 0; idx < pieces.size(); ++idx) {
        if (idx > 0) {
            const TGem& last = *pieces[idx - 1];
            done[idx - 1] = {last.x, last.y, last.dy, last.gx};
        }
        const TGemPtr& gem = pieces[idx];
        if (gem->GemType == gemtype::Exploded) exploding = true;
        if (gem->dy <= 0.0f || gem->Swapping) continue;
        fell = true;
        const float oldX = gem->x, oldY = gem->y;
        const int oldRow = gem->gy;
        const bool sliding = gem->dx != 0.0f;
        if (!sliding) {
            gem->y += gem->dy * Delta;
            if (gravityOn) gem->dy = std::min(gem->dy + gravity::Acceleration * Delta, gravity::MaxSpeed);
            if (gravityOn) {
                // Pieces earlier in the list are lower: the first one not below ends the search.
                for (std::size_t k = idx; k-- > 0;) {
                    const PlaceAbove& other = done[k];
                    if (!(other.y > gem->y)) break;
                    if (other.dy > 0.0f && other.gx == gem->gx &&
                        std::fabs(other.x - gem->x) < float(TGem::w) && other.y - gem->y < float(TGem::h)) {
                        gem->dy = gravity::StartSpeed;
                        gem->y = other.y - float(TGem::h);
                    }
                }
            }
        } else {
            gem->x += gem->dx * Delta;
            gem->y += gem->dy * Delta;
        }
        // The attached sprite follows wherever this tick leaves the piece.
        struct Follow {
            TGem& g;
            float ox, oy;
            ~Follow() {
                if (!g.AttachedSprite) return;
                g.AttachedSprite->x += g.x - ox;
                g.AttachedSprite->y += g.y - oy;
            }
        } follow{*gem, oldX, oldY};
        gem->gx = ScreenXToGridColumn(gem->x - float(TGem::w2));
        gem->gy = ScreenYToGridRow(gem->y - float(TGem::h2));
        if (!((!sliding && gem->gy > oldRow) || (sliding && gem->tagy >= 0 && gem->gy >= gem->tagy)))
            continue;
        if (sliding) gem->gx = gem->tagx;
        if (gem->gx != gem->tagx || gem->gy != gem->tagy) continue;
        TCell* cell = Cells(gem->gx, gem->gy);
        cell->UnTag(gem);
        TCell* below = Cells(gem->gx, gem->gy + 1);
        const bool blocked = gem->gy >= levelheight - 1 || below == nullptr || below->GemLocked ||
                             (below->Gem && below->Gem->GemType != gemtype::Exploded) || !below->active ||
                             below->TaggedBy;
        if (blocked) {
            gem->CalcCoords(gem->gx, gem->gy);
            if (!sliding) landed = true;
            if (!CheckDiagonal(gem->gx, gem->gy, gem)) {
                gem->dx = 0.0f;
                gem->dy = 0.0f;
                cell->Gem = gem;
                landed = true;
                if (gravity::MatchOnLanding == 1 && CheckVerticalMovement(gem->gx, gem->gy) == 0)
                    settledLanding = true;
                if (gem->GemType == gemtype::Zadovav) gem->JoinWrapper();
            }
            gem->AgitateWrapper();
        } else {
            below->Tag(gem);
            gem->AgitateWrapper();
            if (sliding) {
                gem->x = float(GridColumnToScreenX(gem->gx) + TGem::w2);
                gem->y = float(GridRowToScreenY(gem->gy) + TGem::h2);
                gem->dx = 0.0f;
            }
        }
    }
    if (fell) GemList.SortAll();
    if (landed) PlayLandSound();
    if (landed && !gravity::MatchWhenStationary &&
        (gravity::MatchOnLanding == 0 || (gravity::MatchOnLanding == 1 && settledLanding))) {
        CheckMatches();
        BoardHost().IncreaseKills(ProcessMatches());
    }
    if (!fell) {
        Stationary = true;
        if (!exploding) {
            Tally.BiggestCombo = std::max(Tally.BiggestCombo, ComboTotal);
            ComboTotal = 0;
        }
    } else {
        Stationary = false;
        BlockInput = 1;
    }
    return 1;
}

int TGameGrid::Refill() {
    std::vector<TCell*> recorded;
    for (int y = 0; y < levelheight && y < board::GridRows; ++y)
        for (int x = 0; x < levelwidth && x < board::GridColumns; ++x)
            if (TCell* c = Cells(x, y); c != nullptr && c->active && RecordedGrid[x][y])
                recorded.push_back(c);
    auto place = [this](TCell* c, int type) {
        const TGemPtr gem = TGem::CreateSpecial(*this, c->x, c->y, type, 0);
        GemList.InsertGem(gem);
        if (c->GemLocked) gem->Locked = 1;
        c->Gem = gem;
        return gem;
    };
    // The stored bugs go to random recorded cells; with no free one left they wait for the next refill.
    int placed = 0;
    for (; placed < StoredBugsCount; ++placed) {
        std::vector<TCell*> free;
        for (TCell* c : recorded)
            if (!c->Gem) free.push_back(c);
        if (free.empty()) break;
        place(free[std::size_t(BoardRandom().RandomRange(0, int(free.size()) - 1))],
              StoredBugsType[std::size_t(placed)]);
    }
    std::copy(StoredBugsType.begin() + placed, StoredBugsType.begin() + StoredBugsCount,
              StoredBugsType.begin());
    StoredBugsCount -= placed;
    for (TCell* c : recorded) {
        if (c->Gem) continue;
        const TGemPtr gem = place(c, TGem::GetRandom(*this));
        // A locked wildcard does not turn: it stays upright.
        if (c->GemLocked && gem->GemType == gemtype::Wildcard) gem->ClearRotation();
    }
    return 0;
}
