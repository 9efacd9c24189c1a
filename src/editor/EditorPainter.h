#pragma once
// What the level editor does to the live board: cells made part of the level or taken
// out, gunk layers, random and fixed pieces, crud locks, the fills, the cells the
// heads-up display covers (never part of a level) and the random pieces drawn for the
// preview. It works on the editor's board, the game's own board type, so a painted level
// is exactly what the game plays.
#include <array>
#include <utility>

namespace editor {
constexpr int MAX_WIDTH = 15, MAX_HEIGHT = 11;
// Painting modes.
constexpr int MODE_CELL = 1, MODE_ICE = 2, MODE_GEM = 3, MODE_LOCK = 4, MODE_FIXED = 5;
} // namespace editor

class TGameGrid;

class TEditorPainter {
  public:
    TEditorPainter() = default;
    // A painter of `board`.
    explicit TEditorPainter(TGameGrid& board) : Board(&board) {}

    static constexpr int BannedCellsCount = 17;
    // The three corners at the left of the board frame under the heads-up display, as
    // (column, row) pairs.
    static const std::array<std::pair<int, int>, BannedCellsCount> BannedCells;
    static bool Banned(int x, int y);

    int MouseUpFlag = 1;                // no button held at the last look at the board
    int LastCellX = -1, LastCellY = -1; // the cell last painted in this drag

    // The pointer over cell (x, y) of the board in this tick: a held button paints the
    // cell once per drag (paint with the left button, erase with the right one or with
    // Ctrl). 1 when the mode acted on the cell.
    bool Drag(int x, int y, bool left, bool right, bool ctrl, int mode, int fixedGem);
    // The button let go: the next press starts a new drag.
    void Release();

    // The cell (x, y) becomes part of the level (a fresh cell when it was not).
    int CreateCell(int x, int y);
    // Mode `mode` acts on cell (x, y): paint, or erase.
    void Paint(int mode, int x, int y, bool erase, int fixedGem);
    // Banned cells that are part of the level are taken out with their pieces: 1 when any was.
    int DeleteBannedCells();
    // Gunk on every cell of the level that has none.
    int FillGunk();
    // A random piece on every cell of the level that has no piece.
    int FillFood();

  private:
    TGameGrid* Board = nullptr; // set by the editor before anything is painted
    // A new piece of `type` on the cell, or the cell's piece re-typed.
    void PutPiece(int x, int y, int type);
};
