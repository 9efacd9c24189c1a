// Runs, scoring, gunk and locks under runs.
#include <algorithm>

#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "board/VisualEffects.h"
#include "toolkit/ParticleLayers.h"

namespace {

TGem* PieceAt(const TGameGrid& grid, int x, int y) {
    const TCell* c = grid.Cells(x, y);
    return c != nullptr ? c->Gem.get() : nullptr;
}

// A Rodovadi whose shaking started in an earlier pass: later runs pass over it.
bool AgitationRunning(const TGem& gem) {
    // Both bounds are strict: a counter still at the full AgitatedBugLife fails the test, so a
    // shaking that has not begun to count down is not taken for a running one.
    return gem.GemType == gemtype::Rodovadi && gem.VibrateCounter > 0.0f &&
           gem.VibrateCounter < float(gem.Board().AgitatedBugLife);
}

} // namespace

// Each powerup number sets its own bit, so a run holding subtypes 0 and 3 ends with mask 9. A
// negative number adds nothing, which also avoids a shift by a negative count.
void TGameGrid::CalcMedicalValue(int powerup, int& mask) {
    if (powerup >= 0) mask |= 1 << powerup;
}

// Only marks cells and sets totals; nothing bursts here. Old marks are not reset, so each call has
// to be followed by ProcessMatches or ClearMatches before the next scan. A piece where a row run
// crosses a column run is counted once for each.
void TGameGrid::CheckMatches(const TMatchScan& how) {
    TotalMatches = 0;
    int count = 0;
    auto matchable = [&](const TGem* g) {
        return g != nullptr && g->GemType != gemtype::Exploded && (how.IncludeSwapping || !g->Swapping) &&
               g->GemType < gemtype::Random;
    };
    // One line of the board; the column scan is the row scan with x and y exchanged.
    auto scan = [&](int line, int len, bool horiz) {
        auto at = [&](int i) { return horiz ? PieceAt(*this, i, line) : PieceAt(*this, line, i); };
        auto mark = [&](int start, int end, int medical) {
            if (horiz)
                MarkMatchesHoriz(start, end, line, count, end - start, medical, how.CountCombo);
            else
                MarkMatchesVert(line, start, end, count, end - start, medical, how.CountCombo);
        };
        // A run starting at j needs three cells, so the last start worth trying is len - 3.
        int j = 0;
        while (j <= len - 3) {
            int k = j;
            while (k < len && matchable(at(k)) && at(k)->GemType == gemtype::Wildcard)
                ++k;
            if (k >= len || !matchable(at(k))) {
                if (k - j >= 3) {
                    mark(j, k, 0);
                    return;
                }
                ++j;
                continue;
            }
            // Leading wildcards were stepped over to find the first ordinary piece, which fixes
            // the run's type. With W W R R, j is 0 and k is 2, and the run still starts at j with
            // length 4.
            const TGem* anchor = at(k);
            const int type = anchor->GemType;
            int medical = 0;
            if (type == gemtype::Medical) CalcMedicalValue(anchor->SubType, medical);
            int firstWild = -1;
            int e = k + 1;
            for (; e < len; ++e) {
                const TGem* g = at(e);
                if (g == nullptr || (g->GemType != type && g->GemType != gemtype::Wildcard) ||
                    (!how.IncludeSwapping && g->Swapping))
                    break;
                if (g->GemType == gemtype::Medical) CalcMedicalValue(g->SubType, medical);
                if (g->GemType == gemtype::Wildcard && firstWild < 0) firstWild = e;
            }
            const int length = e - j;
            if (e >= len) {
                if (length >= 3) {
                    mark(j, e, medical);
                    return;
                }
                ++j;
                continue;
            }
            if (length < 3) {
                ++j;
                continue;
            }
            // With R R W B B in a longer line, the first run covers cells 0 to 2 and the scan
            // resumes at the wildcard, giving W B B as a second run. firstWild lies beyond k, so j
            // still moves forward.
            mark(j, e, medical);
            // A wildcard inside the run may start the next one too.
            j = firstWild >= 0 ? firstWild : e;
        }
    };
    if (how.Rows)
        for (int y = 0; y < levelheight; ++y)
            scan(y, levelwidth, true);
    if (how.Columns)
        for (int x = 0; x < levelwidth; ++x)
            scan(x, levelheight, false);
    TotalMatchesForScore = count;
}

// Writes the run's length into one cell, the bonus cell, and 1 into the others; ProcessMatches
// tells from this where a bonus belongs. Its cells must all hold pieces, which the scan has
// checked.
void TGameGrid::MarkRun(int x, int y, int stepX, int stepY, int cellsLeft, int& count, int length,
                        int medical, bool countCombo) {
    // Stays -1 for runs of three, which earn no bonus. Lengths 5 and 6 give offset 2, length 7
    // gives offset 3.
    int bonus = -1;
    if (length == 4)
        bonus = BoardRandom().UniformInt(1, 2);
    else if (length >= 5)
        bonus = (length - 5) / 2 + 2;
    for (int i = 0; i < length && i < cellsLeft; ++i) {
        TCell* cell = Cells(x + i * stepX, y + i * stepY);
        TGem* gem = cell->Gem.get();
        // An agitated Rodovadi adds nothing to the scoring count, though TotalMatches below still
        // grows by the whole length.
        if (!(gem->GemType == gemtype::Rodovadi && gem->IsAgitated())) ++count;
        // The bonus item appears where the player moved a piece to, when that is in the run.
        if (bonus >= 0 && (gem == SwapSource.get() || gem == SwapDest.get())) {
            // The cell chosen before drops to a plain mark, whether or not the loop has reached
            // it. In a run of four with bonus 2 and the moved piece at offset 0, cell 2 gets 1 and
            // cell 0 gets 4.
            Cells(x + bonus * stepX, y + bonus * stepY)->match = 1;
            bonus = i;
        }
        // A plain mark is written only into an unmarked cell, so a crossing run does not wipe out
        // the length an earlier run left there.
        if (i == bonus)
            cell->match = length;
        else if (cell->match == 0)
            cell->match = 1;
        if (medical != 0) gem->MedicalValue = medical;
    }
    TotalMatches += length;
    if (countCombo) ComboTotal += 1;
}

// endX is exclusive, one past the last piece of the run.
int TGameGrid::MarkMatchesHoriz(int startX, int endX, int y, int& count, int length, int medical,
                                bool countCombo) {
    // Only runs along a row count as runs of four.
    if (length == 4) Match4sTotal += 1;
    MarkRun(startX, y, 1, 0, endX - startX, count, length, medical, countCombo);
    return 0;
}

int TGameGrid::MarkMatchesVert(int x, int startY, int endY, int& count, int length, int medical,
                               bool countCombo) {
    MarkRun(x, startY, 0, 1, endY - startY, count, length, medical, countCombo);
    return 0;
}

// Turns the marks of the last CheckMatches into bursts, scores, bonuses and unlocks, and returns
// how many cells were dealt with. With no runs it still empties UnlockList.
int TGameGrid::ProcessMatches() {
    UnlockList.clear();
    if (TotalMatches == 0) return 0;
    int processed = 0;
    for (int i = 0; i < ActiveCellCount; ++i) {
        TCell* cell = ActiveCells[std::size_t(i)];
        if (cell->match <= 0) continue;
        const int x = cell->x, y = cell->y;
        if (cell->GemLocked) {
            // The lock gives way instead of the piece.
            if (std::find(UnlockList.begin(), UnlockList.end(), cell) == UnlockList.end())
                UnlockList.push_back(cell);
            ++processed;
        } else if (cell->Gem) {
            const TGemPtr gem = cell->Gem;
            // A Rodovadi already shaking loses its mark below but is neither scored nor burst a
            // second time.
            const bool running = AgitationRunning(*gem);
            if (!running) {
                const int type = gem->GemType;
                // Drops the selection if it is on this cell, so the cursor does not stay on a
                // bursting piece.
                Unselect(x, y);
                int special = 0;
                if (type == gemtype::Medical && gem->SubType != -1) special = 1;
                if (type == gemtype::Wildcard) {
                    special = 1;
                    Tally.WildcardsUsed += 1;
                }
                const int bugGoal = BugsGoal >= 1 && gem->IsBug() ? 1 : 0;
                // Must come before RemoveIce: the score is raised while the cell still has its ice
                // or armour.
                ShowMatchScore(*this, x, y, TotalMatchesForScore, special, 0, bugGoal);
                const int length = cell->match;
                gem->Explode({.GeneralSound = true});
                // Only the bonus cell of a run carries a mark of 4 or more. The new piece takes
                // the cell over, so this follows Explode; type was read earlier and still tells
                // what the old piece was.
                if (length >= 4 && type != gemtype::Rodovadi) CreateBonus(x, y, length);
                ++processed;
                RemoveIce(x, y);
            }
        }
        cell->match = 0;
    }
    // Locks open after the loop, so no cell is unlocked while other marks are still being worked
    // through.
    ProcessUnlocks();
    if (processed > 0 || IceRemoved || DoubleIceRemoved) MatchesProcessed = 1;
    return processed;
}

void TGameGrid::ProcessUnlocks() {
    for (TCell* cell : UnlockList) {
        // A cell reached twice in one tick has opened already: it neither opens nor scores again.
        if (cell == nullptr || !cell->GemLocked) continue;
        cell->Unlock(1);
        const int bugGoal = BugsGoal >= 1 && cell->Gem && cell->Gem->IsBug() ? 1 : 0;
        ShowMatchScore(*this, cell->x, cell->y, TotalMatchesForScore, 0, 0, bugGoal);
    }
}

// Returns 1 only when a piece was placed. The tallies of fours and fives go up even if the level
// has no bonus to give.
int TGameGrid::CreateBonus(int x, int y, int length) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr) return 0;
    IBoardRandom& rnd = BoardRandom();
    int type = 0;
    if (length == 4) {
        Tally.Match4s += 1;
        // A zero PossBonus1 rules out the coins and wildcards below as well.
        if (PossBonus1 == 0) return 0;
        // Roughly one draw in twenty gives a MedicalGrant instead of a Coin.
        auto coin = [&] { return rnd.RandomRange(0, 1000) < 50 ? gemtype::MedicalGrant : gemtype::Coin; };
        if (rnd.UniformInt(1, 100) <= PossBonus1Chance) {
            type = PossBonus1;
            Tally.Match4Bonuses += 1;
        } else if (MakeCoins && MakeWildCards) {
            type = rnd.RandomRange(1, 1000) <= 500 ? coin() : gemtype::Wildcard;
        } else if (MakeCoins) {
            type = coin();
        } else if (MakeWildCards) {
            type = gemtype::Wildcard;
        }
        if (type != 0) Bonus1Created = 1;
    } else if (length >= 5) {
        Tally.Match5s += 1;
        if (PossBonus2 > 0) {
            type = PossBonus2;
            Bonus2Created = 1;
        }
    }
    if (type == 0) return 0;
    const TGemPtr gem = TGem::CreateSpecial(*this, x, y, type, 0);
    // The piece has to be in both GemList and the cell, since some code walks the list and other
    // code goes through the cells.
    GemList.InsertGem(gem);
    cell->Gem = gem;
    if (length == 4)
        ShowBonus1Appears(gem->x, gem->y);
    else
        ShowBonus2Appears(gem->x, gem->y);
    return 1;
}

// Takes off one layer a call, armour first. A cell with both needs two calls and lowers IceTotal
// by 2, and CheckLevelEnd waits for that total to reach 0.
bool TGameGrid::RemoveIce(int x, int y) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr) return false;
    if (cell->armour) {
        cell->armour = 0;
        DoubleIceRemoved = 1;
        SpawnGunkRemovedSplash(cell->sx, cell->sy, 1);
    } else if (cell->ice) {
        cell->ice = 0;
        IceRemoved = 1;
        SpawnGunkRemovedSplash(cell->sx, cell->sy, 0);
    } else {
        return false;
    }
    IceTotal -= 1;
    Tally.TilesRemoved += 1;
    BoardHost().CheckTarget(1, 0);
    return true;
}

void TGameGrid::ClearMatches() {
    for (int x = 0; x < levelwidth; ++x)
        for (int y = 0; y < levelheight; ++y)
            if (TCell* c = Cells(x, y)) c->match = 0;
}

// Copies the marks into ShowMatch as a preview and then wipes them, so a later ProcessMatches does
// not burst the pieces. CountCombo is off to leave ComboTotal alone.
void TGameGrid::CalcShowMatches() {
    CheckMatches({.CountCombo = false});
    for (int i = 0; i < ActiveCellCount; ++i) {
        TCell* cell = ActiveCells[std::size_t(i)];
        cell->ShowMatch = cell->match > 0 ? 1 : 0;
        if (cell->Gem) cell->Gem->ShowMatch = cell->ShowMatch;
    }
    ClearMatches();
}

void TGameGrid::ClearShowMatches() {
    for (int i = 0; i < ActiveCellCount; ++i) {
        TCell* cell = ActiveCells[std::size_t(i)];
        cell->ShowMatch = 0;
        if (cell->Gem) cell->Gem->ShowMatch = 0;
    }
}

// Scores one piece by the size n of the whole pass: n = 5 gives s = 3 and picture 2, or 30 and
// picture 12 for a bug goal.
bool ShowMatchScore(TGameGrid& grid, int x, int y, int n, int special, int popupY, int bugGoal) {
    if (n == 0) return false;
    const int steps = std::clamp(n, 3, 10) - 3; // 0 for up to three pieces, 7 for ten or more
    int s = steps + 1;
    int p = steps;
    if (bugGoal) {
        s *= 10;
        p += 10;
    }
    // Replaces the value worked out so far, a bug goal's included.
    if (special) {
        s = 10;
        p = 10;
    }
    const TCell* cell = grid.Cells(x, y);
    if ((popupY == 0 || popupY == grid.GridRowToScreenY(y) + 24) && cell != nullptr &&
        (cell->armour || cell->ice)) {
        if (!bugGoal) {
            s *= 10;
            p += 10;
        } else {
            // For a bug goal on ice, n = 3 goes from 10 to 20. With n = 10, p goes from 17 to 18,
            // past the limit, and the score becomes 100 with picture 20.
            s += 10;
            p += 1;
            if (p > 17) {
                s = 100;
                p = 20;
            }
        }
    }
    // Added whether or not a popup can be drawn.
    grid.Tally.LevelScore += s;
    // The popup: at the cell's centre column, just under its top unless a height is given.
    TParticleList* popups = ParticleLayer(6);
    // p reaches 20 at most, so ScorePopupImages must have entries up to that index.
    const TGameImagePtr& picture = grid.ScorePopupImages[std::size_t(p)];
    if (popups != nullptr && picture) {
        const int py = popupY != 0 ? popupY : grid.GridRowToScreenY(y) + 9;
        popups->AddNew(grid.GridColumnToScreenX(x) + 24, py, picture,
                       {.Dy = -0.1f, .FadeMs = 800.0f, .LightBlend = true});
    }
    return true;
}
