#include "board/Deal.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

// Bounds the redrawing of one random cell: with three kinds of gem or more a cell
// always has an acceptable kind, so the bound only matters for odd chance tables.
constexpr int MaxDrawsPerCell = 1000;

// Diagnostic lines of the deal; shown with the debug panel switched on.
void Diagnostic(const char* line) {
    if (Game.Diagnostics.Debug == 1) std::fprintf(stderr, "%s\n", line);
}

int DistinctGemKinds(const TGameGrid& board) {
    std::set<int> kinds;
    const int size = std::min(board.GemChanceArraySize, int(board.GemChanceArray.size()));
    for (int i = 0; i < size; ++i)
        if (board.GemChanceArray[std::size_t(i)] != gemtype::Wildcard)
            kinds.insert(board.GemChanceArray[std::size_t(i)]);
    return int(kinds.size());
}

int TypeAt(const TGameGrid& board, int x, int y) {
    const TCell* c = board.Cells(x, y);
    return c != nullptr && c->Gem ? c->Gem->GemType : -1;
}

// Whether two pieces above (upper, lower) and a new piece of `type` below them would
// make a run down the column, counting wildcards.
bool MakesVerticalRun(int upper, int lower, int type) {
    constexpr int W = gemtype::Wildcard;
    return (upper == type && lower == type) || (upper == W && lower == type) ||
           (upper == type && lower == W) || (upper == lower && type == W) || (upper == W && type == W);
}

// One fill, then the bugs that can join are joined.
bool FillAndJoin(TGameGrid& board, IBoardRandom& random, TDeal& deal) {
    ++deal.Fills;
    if (!FillGrid(board, random)) return false;
    board.GemList.JoinAll();
    return true;
}

} // namespace

bool FillGrid(TGameGrid& board, IBoardRandom& random) {
    board.GemList.ClearAll();
    for (int i = 0; i < board.ActiveCellCount; ++i)
        board.ActiveCells[std::size_t(i)]->Gem = nullptr;
    bool randomCells = false;
    for (int i = 0; i < board.ActiveCellCount; ++i)
        randomCells = randomCells || board.ActiveCells[std::size_t(i)]->GemFillType == gemtype::Random;
    // Fewer than three kinds could leave a cell with no kind allowed: the redrawing
    // below would never end.
    if (randomCells && DistinctGemKinds(board) < 3) return false;
    constexpr int W = gemtype::Wildcard;
    for (int y = 0; y < board.levelheight; ++y) {
        int last = 0, previous = 0, count = 0;
        for (int x = 0; x < board.levelwidth; ++x) {
            TCell* cell = board.Cells(x, y);
            if (cell == nullptr || !cell->active || cell->GemFillType == 0) {
                last = previous = count = 0;
                continue;
            }
            int type = 0;
            if (cell->bonus > 0) {
                type = cell->bonus;
                count = 0;
            } else if (cell->GemFillType != gemtype::Random) {
                type = cell->GemFillType;
                count = type == last || type == W ? count + 1 : 1 + (previous == W ? 1 : 0);
            } else {
                const int above = TypeAt(board, x, y - 1), upper = TypeAt(board, x, y - 2);
                const bool twoAbove = above >= 0 && upper >= 0;
                auto refused = [&](int t) {
                    if ((t == last || t == W) && count >= 2) return true;
                    if (t == W && previous == W) return true;
                    if (t == W && above == W) return true;
                    return twoAbove && MakesVerticalRun(upper, above, t);
                };
                type = TGem::GetRandom(board, random);
                for (int draws = 1; refused(type) && draws < MaxDrawsPerCell; ++draws)
                    type = TGem::GetRandom(board, random);
                count = type == last || type == W ? count + 1 : 1 + (previous == W ? 1 : 0);
            }
            const TGemPtr gem = TGem::CreateSpecial(board, x, y, type, 0);
            if (cell->GemLocked) {
                gem->Locked = 1;
                if (type == W) gem->ClearRotation();
            }
            board.GemList.InsertGem(gem);
            cell->Gem = gem;
            if (type != W) last = type;
            previous = type;
        }
    }
    return true;
}

TDeal DealLevel(TGameGrid& board, IBoardRandom& random) {
    TDeal deal;
    int attempts = 0;
    while (attempts < board::DealAttempts) {
        if (!FillAndJoin(board, random, deal)) return deal;
        while (attempts < board::DealAttempts && board.NoMoreMoves(0)) {
            Diagnostic("Refill due to no more moves");
            if (++attempts >= board::DealAttempts) break;
            if (!FillAndJoin(board, random, deal)) return deal;
        }
        if (attempts >= board::DealAttempts) break;
        board.CheckMatches({.CountCombo = false});
        if (board.TotalMatches == 0) {
            deal.Playable = true;
            return deal;
        }
        Diagnostic("Refill due to matches existing");
        ++attempts;
        board.ClearMatches();
    }
    return deal;
}

bool RefillWithMove(TGameGrid& board) {
    // A board on which no move can form would deal for ever: it gets as many tries as a
    // level start.
    int tries = 0;
    do {
        board.UnFill();
        board.Refill();
    } while (board.NoMoreMoves(0) && ++tries < board::DealAttempts);
    return tries < board::DealAttempts;
}
