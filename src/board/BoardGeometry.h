#pragma once
// The board's fixed sizes and the conversion between cells and screen pixels.
// The functions take the screen position of cell (0, 0); TGameGrid offers the same
// conversions with its own `sx`, `sy`.
#include <cmath>

namespace board {
constexpr int GridColumns = 15;                   // cells across the whole grid
constexpr int GridRows = 12;                      // cells down the whole grid
constexpr int PlayRows = 11;                      // rows a level may use (528 pixels)
constexpr int CellSize = 48;                      // pixels per cell side
constexpr int PlayWidth = GridColumns * CellSize; // 720
constexpr int PlayHeight = PlayRows * CellSize;   // 528
constexpr int CellCount = GridColumns * GridRows; // 180
constexpr int MaxActiveCells = CellCount;
constexpr int MaxBorders = 1440;
constexpr int MaxEntryCells = 6; // entry cells per column (11 rows, every other one)
constexpr int MaxPossGems = 10;
constexpr int MaxGemChanceArray = 1000;
constexpr int TileColourCount = 31; // frames of the "tiles" strip
constexpr int BorderWidth = 6;      // thickness of a straight border piece
constexpr int InnerCornerSize = 10;

// Border picture indexes.
constexpr int BorderBottom = 0, BorderLeft = 1, BorderRight = 2, BorderTop = 3;
constexpr int CornerBL = 4, CornerBR = 5, CornerTL = 6, CornerTR = 7;
constexpr int InsideCornerBL = 8, InsideCornerBR = 9, InsideCornerTL = 10, InsideCornerTR = 11;
constexpr int BorderImageCount = 12;

// Cells are stored column by column: x * 12 + y.
constexpr int CellIndex(int x, int y) {
    return x * GridRows + y;
}
constexpr bool InsideGrid(int x, int y) {
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}
} // namespace board

constexpr int GridColumnToScreenX(int originX, int column) {
    return originX + board::CellSize * column;
}
constexpr int GridRowToScreenY(int originY, int row) {
    return originY + board::CellSize * row;
}
// -1 left of (or above) the board; no upper bound: callers test against the level size.
inline int ScreenXToGridColumn(int originX, float px) {
    if (px < float(originX)) return -1;
    return int(std::floor((px - float(originX)) / float(board::CellSize)));
}
inline int ScreenYToGridRow(int originY, float py) {
    if (py < float(originY)) return -1;
    return int(std::floor((py - float(originY)) / float(board::CellSize)));
}
