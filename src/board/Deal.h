#pragma once
// The deal: the pieces a level starts with, and a new set after no more moves or a fresh
// start. A level opens on a board that has a move and holds no ready run; a level on
// which no such board comes within `DealAttempts` tries cannot be played, and the deal
// says so for level play to report.
class IBoardRandom;
class TGameGrid;

namespace board {
// Tries a level start, and a new set of pieces, get to find a board that can be played.
constexpr int DealAttempts = 100;
} // namespace board

// What a deal came to: a board that can be played, and how many fills it took.
struct TDeal {
    bool Playable = false;
    int Fills = 0;
};

// Puts a piece into every fillable cell of the level, row by row from the top and, in a
// row, from the left: a bonus item where the cell has one, a fixed piece as given (even
// when it completes a run), and for a random cell a kind drawn from the level's chances,
// drawn again while it would make a run with the pieces before it or above it. The
// piece list is replaced. False, with nothing placed, when random cells would have to
// be drawn from fewer than three kinds: some cell could then take no kind at all.
bool FillGrid(TGameGrid& board, IBoardRandom& random);

// Deals the level's first board: fills until the board has a move and holds no ready
// run (bugs that can join are joined after each fill). Not playable after
// `board::DealAttempts` fills without such a board, or when the level cannot be filled.
TDeal DealLevel(TGameGrid& board, IBoardRandom& random);

// A new set of pieces on the cells that held one, after no more moves and on a fresh
// start: dealt again while the board has no move, at most `board::DealAttempts` times;
// false when the last still has none.
bool RefillWithMove(TGameGrid& board);
