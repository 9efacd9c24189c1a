/*
 * Turns the pointer, the buttons and the painting mode into changes on the editor's board. Drag
 * decides whether a tick acts on a cell and whether it paints or erases, then Paint applies the
 * mode. The fills and the removal of banned cells bypass the drag and go over the board at once.
 * All of them except Banned and Release need the board to be set.
 */
#include "editor/EditorPainter.h"

#include <algorithm>

#include "board/GameGrid.h"
#include "board/Gem.h"

// Columns 0 and 1 are closed in rows 0 to 2 and 6 to 10, and column 2 in row 0 only; rows 3 to 5
// are open. The size is fixed at BannedCellsCount, so a change here needs a change there.
const std::array<std::pair<int, int>, TEditorPainter::BannedCellsCount> TEditorPainter::BannedCells = {
    {{0, 0},
     {1, 0},
     {2, 0},
     {0, 1},
     {1, 1},
     {0, 2},
     {1, 2},
     {0, 6},
     {1, 6},
     {0, 7},
     {1, 7},
     {0, 8},
     {1, 8},
     {0, 9},
     {1, 9},
     {0, 10},
     {1, 10}}};

bool TEditorPainter::Banned(int x, int y) {
    return std::find(BannedCells.begin(), BannedCells.end(), std::pair{x, y}) != BannedCells.end();
}

void TEditorPainter::Release() {
    MouseUpFlag = 1;
    // No cell has the position -1, so the next press acts even on the cell painted last.
    LastCellX = LastCellY = -1;
}

bool TEditorPainter::Drag(int x, int y, bool left, bool right, bool ctrl, int mode, int fixedGem) {
    // Off the board or over a banned cell the drag's state stays as it is, whatever the buttons
    // do.
    if (x < 0 || y < 0 || x >= editor::MAX_WIDTH || y >= editor::MAX_HEIGHT || Banned(x, y)) return false;
    if (!left && !right) {
        Release();
        return false;
    }
    MouseUpFlag = 0;
    // A held button acts once per cell it crosses.
    if (x == LastCellX && y == LastCellY) return false;
    // Only the latest cell is remembered: a drag from A to B and back acts on A twice, which in
    // gunk mode asks for a second layer.
    LastCellX = x;
    LastCellY = y;
    const bool paint = left && !ctrl;
    // With both buttons held the modes that paint cells paint, the modes of pieces erase.
    bool erase = right || ctrl;
    // Left alone paints; right alone, or Ctrl with either button, erases. For both buttons without
    // Ctrl, the mode decides.
    if (paint && right) erase = mode == editor::MODE_GEM || mode == editor::MODE_FIXED;
    if (paint && !right) erase = false;
    Paint(mode, x, y, erase, fixedGem);
    return true;
}

int TEditorPainter::CreateCell(int x, int y) {
    Board->AddCell(x, y);
    return 0;
}

void TEditorPainter::PutPiece(int x, int y, int type) {
    Board->AddCell(x, y);
    Board->SetPiece(x, y, type);
}

void TEditorPainter::Paint(int mode, int x, int y, bool erase, int fixedGem) {
    const TCell* cell = Board->Cells(x, y);
    // Taken before any change. Erasing gunk, a piece or a lock needs a cell that is already in the
    // level, while painting adds the cell first.
    const bool active = cell != nullptr && cell->active;
    switch (mode) {
    case editor::MODE_CELL:
        if (!erase)
            Board->AddCell(x, y);
        else
            Board->RemoveCell(x, y);
        return;
    case editor::MODE_ICE:
        if (!erase) {
            Board->AddCell(x, y);
            Board->AddGunkLayer(x, y);
        } else if (active) {
            Board->RemoveGunkLayer(x, y);
        }
        return;
    case editor::MODE_GEM:
    case editor::MODE_FIXED: {
        const int type = mode == editor::MODE_GEM ? gemtype::Random : fixedGem;
        // With no fixed piece chosen the fixed-piece mode is an eraser.
        if (!erase && type > 0)
            PutPiece(x, y, type);
        else if (active)
            Board->DeleteGem(x, y);
        return;
    }
    case editor::MODE_LOCK:
        if (!erase) {
            Board->AddCell(x, y);
            Board->SetCellLocked(x, y, true);
        } else if (active) {
            Board->SetCellLocked(x, y, false);
        }
        return;
    default:
        return;
    }
}

// The result is a flag, not a count: three cells removed still give 1.
int TEditorPainter::DeleteBannedCells() {
    int removed = 0;
    for (const auto& [x, y] : BannedCells) {
        const TCell* cell = Board->Cells(x, y);
        if (cell == nullptr || !cell->active) continue;
        Board->ResetCell(x, y);
        removed = 1;
    }
    return removed;
}

int TEditorPainter::FillGunk() {
    for (int i = 0; i < Board->ActiveCellCount; ++i) {
        const TCell* cell = Board->ActiveCells[std::size_t(i)];
        // Cells that already have gunk keep their layers, so a second fill adds nothing.
        if (!cell->ice) Board->AddGunkLayer(cell->x, cell->y);
    }
    return 0;
}

int TEditorPainter::FillFood() {
    for (int i = 0; i < Board->ActiveCellCount; ++i) {
        const TCell* cell = Board->ActiveCells[std::size_t(i)];
        // Pieces already placed, fixed ones included, are kept.
        if (!cell->Gem) PutPiece(cell->x, cell->y, gemtype::Random);
    }
    return 0;
}
