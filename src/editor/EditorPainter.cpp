#include "editor/EditorPainter.h"

#include <algorithm>

#include "board/Bonus.h"
#include "board/GameGrid.h"
#include "board/Gem.h"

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
    LastCellX = LastCellY = -1;
}

int TEditorPainter::Drag(int x, int y, bool left, bool right, bool ctrl, int mode, int fixedGem) {
    if (x < 0 || y < 0 || x >= editor::MAX_WIDTH || y >= editor::MAX_HEIGHT || Banned(x, y)) return 0;
    if (!left && !right) {
        Release();
        return 0;
    }
    MouseUpFlag = 0;
    // A held button acts once per cell it crosses.
    if (x == LastCellX && y == LastCellY) return 0;
    LastCellX = x;
    LastCellY = y;
    const bool paint = left && !ctrl;
    // With both buttons held the modes that paint cells paint, the modes of pieces erase.
    bool erase = right || ctrl;
    if (paint && right) erase = mode == editor::MODE_GEM || mode == editor::MODE_FIXED;
    if (paint && !right) erase = false;
    Paint(mode, x, y, erase, fixedGem);
    return 1;
}

int TEditorPainter::CreateCell(int x, int y) {
    TCell* cell = Grid.Cells(x, y);
    if (cell == nullptr || !cell->active) cell = Grid.Cells.Make(x, y);
    if (cell == nullptr) return 0;
    cell->active = 1;
    Grid.levelwidth = std::max(Grid.levelwidth, x + 1);
    Grid.levelheight = std::max(Grid.levelheight, y + 1);
    Grid.FillCellArray();
    return 0;
}

void TEditorPainter::PutPiece(int x, int y, int type) {
    CreateCell(x, y);
    TCell* cell = Grid.Cells(x, y);
    if (!cell->Gem) {
        const TGemPtr gem = TGem::CreateSpecial(x, y, type, 0);
        if (cell->GemLocked) gem->Locked = 1;
        Grid.GemList.InsertGem(gem);
        cell->Gem = gem;
        return;
    }
    TGem& gem = *cell->Gem;
    gem.GemType = type;
    gem.SubType = 0;
    if (type == gemtype::Coin) {
        gem.SetImage(TBonus::Image(gemtype::Coin));
        gem.ImageFrame = 0;
    } else if (type < gemtype::FirstBonus) {
        gem.SetImage(TGem::GemStrip);
        gem.ImageFrame = type - 1;
    } else {
        gem.SetImage(TBonus::Image(type));
        gem.ImageFrame = 0;
    }
}

void TEditorPainter::Paint(int mode, int x, int y, bool erase, int fixedGem) {
    TCell* cell = Grid.Cells(x, y);
    const bool active = cell != nullptr && cell->active;
    switch (mode) {
    case editor::MODE_CELL:
        if (!erase) {
            CreateCell(x, y);
            return;
        }
        if (active) {
            Grid.DeleteGem(x, y);
            Grid.IceTotal -= cell->ice + cell->armour;
            cell->active = 0;
        }
        Grid.CalcSize();
        Grid.FillCellArray();
        return;
    case editor::MODE_ICE:
        if (!erase) {
            CreateCell(x, y);
            cell = Grid.Cells(x, y);
            if (!cell->ice) {
                cell->ice = 1;
                ++Grid.IceTotal;
            } else if (!cell->armour) {
                cell->armour = 1;
                ++Grid.IceTotal;
            }
        } else if (active) {
            if (cell->armour) {
                cell->armour = 0;
                --Grid.IceTotal;
            } else if (cell->ice) {
                cell->ice = 0;
                --Grid.IceTotal;
            }
        }
        return;
    case editor::MODE_GEM:
    case editor::MODE_FIXED: {
        const int type = mode == editor::MODE_GEM ? gemtype::Random : fixedGem;
        // With no fixed piece chosen the fixed-piece mode is an eraser.
        if (!erase && type > 0)
            PutPiece(x, y, type);
        else if (active)
            Grid.DeleteGem(x, y);
        return;
    }
    case editor::MODE_LOCK:
        if (!erase) {
            CreateCell(x, y);
            cell = Grid.Cells(x, y);
            cell->GemLocked = 1;
            if (cell->Gem) cell->Gem->Locked = 1;
        } else if (active) {
            cell->GemLocked = 0;
            if (cell->Gem) cell->Gem->Locked = 0;
        }
        return;
    default:
        return;
    }
}

int TEditorPainter::DeleteBannedCells() {
    int removed = 0;
    for (const auto& [x, y] : BannedCells) {
        const TCell* cell = Grid.Cells(x, y);
        if (cell == nullptr || !cell->active) continue;
        Grid.DeleteGem(x, y);
        Grid.Cells.Make(x, y);
        removed = 1;
    }
    return removed;
}

int TEditorPainter::FillGunk() {
    for (int i = 0; i < Grid.ActiveCellCount; ++i) {
        TCell* cell = Grid.ActiveCells[std::size_t(i)];
        if (cell->ice) continue;
        cell->ice = 1;
        ++Grid.IceTotal;
    }
    return 0;
}

int TEditorPainter::FillFood() {
    for (int i = 0; i < Grid.ActiveCellCount; ++i) {
        const TCell* cell = Grid.ActiveCells[std::size_t(i)];
        if (!cell->Gem) PutPiece(cell->x, cell->y, gemtype::Random);
    }
    return 0;
}
