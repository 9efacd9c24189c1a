// Where the board sits on the screen, the entry cells of each column and the frame
// of border pieces around the active cells.
#include <algorithm>
#include <iterator>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/Border.h"
#include "board/GameGrid.h"

namespace {

// Works out the board's screen corner, sx and sy, from the screen size and the level's shape, and
// derives from the active cells the entry rows of each column and the list of border pieces. The
// placement methods pass their result on through sx and sy, so each one corrects what the last one
// left and their order matters. CalcBorder runs in passes, the first of which leave flags on the
// cells that its outer corner pass reads.
constexpr int kCell = board::CellSize;

// The standard frame's corner: the play area centred on the screen.
int frameLeft() {
    return (ScreenWidth - board::PlayWidth) / 2;
}
int frameTop() {
    return (ScreenHeight - board::PlayHeight) / 2;
}

} // namespace

// While the editor is current and not previewing, the play area sits against the right and bottom
// screen edges, which leaves all the spare room at the left and top.
void TGameGrid::CentreOff() {
    IBoardEditor& host = BoardEditor();
    if (host.EditorIsCurrent() && !host.EditorPreviewMode()) {
        sx = ScreenWidth - board::PlayWidth;
        sy = ScreenHeight - board::PlayHeight;
    } else {
        sx = frameLeft();
        sy = frameTop();
    }
}

// Centres only the columns after the first e, then steps back e cells, because sx belongs to
// column 0. With 15 columns and e = 3, a span of 12 cells is centred and column 3 starts at its
// left end, 43 pixels right of true centre.
void TGameGrid::CentreX() {
    const int e = CalcEmptyColumns();
    sx = (ScreenWidth - kCell * (levelwidth - e)) / 2 + 43 - kCell * e;
}

void TGameGrid::CentreY() {
    const int e = CalcEmptyRows();
    sy = (ScreenHeight - kCell * (levelheight - e)) / 2 - kCell * e;
}

// The heads-up display covers regions at the left of the frame; these tests move the
// board right, down or up until no active cell lies under one of them.
void TGameGrid::CentreTestXTopLeft(int a, int b) {
    // Columns are scanned from the left, so the first hit is the leftmost offending one. Putting
    // its left edge on the region's right edge also clears the columns after it, which is why one
    // move is enough.
    for (int c = 0; c < levelwidth; ++c)
        for (int r = 0; r < levelheight; ++r) {
            if (!Cells.Active(c, r)) continue;
            if (sy + kCell * r < frameTop() + kCell * b && sx + kCell * c < frameLeft() + kCell * a) {
                sx = frameLeft() + kCell * a - kCell * c;
                return;
            }
        }
}

void TGameGrid::CentreTestXBottomLeft(int a, int b) {
    // The region's upper edge, b cells above the bottom of the centred frame. A cell whose lower
    // edge just touches it does not count as covered.
    const int limit = ScreenHeight - frameTop() - kCell * b;
    for (int c = 0; c < levelwidth; ++c)
        for (int r = levelheight - 1; r >= 0; --r) {
            if (!Cells.Active(c, r)) continue;
            if (sy + kCell * r + kCell > limit && sx + kCell * c < frameLeft() + kCell * a) {
                sx = frameLeft() + kCell * a - kCell * c;
                return;
            }
        }
}

// Scans by row from the top, so the highest covered row is moved to just below the region and the
// rows under it follow. sx must already be settled, since it decides which columns count as
// covered.
void TGameGrid::CentreTestYTopLeft(int a, int b) {
    for (int r = 0; r < levelheight; ++r)
        for (int c = 0; c < levelwidth; ++c) {
            if (!Cells.Active(c, r)) continue;
            if (sx + kCell * c < frameLeft() + kCell * a && sy + kCell * r < frameTop() + kCell * b) {
                sy = frameTop() + kCell * b - kCell * r;
                return;
            }
        }
}

// Scans from the bottom row up, so the lowest covered row ends exactly on the limit and those
// above it clear it too.
void TGameGrid::CentreTestYBottomLeft(int a, int b) {
    const int limit = ScreenHeight - (frameTop() + kCell * b);
    for (int r = levelheight - 1; r >= 0; --r)
        for (int c = 0; c < levelwidth; ++c) {
            if (!Cells.Active(c, r)) continue;
            if (sx + kCell * c < frameLeft() + kCell * a && sy + kCell * r + kCell > limit) {
                sy = limit - kCell * r - kCell;
                return;
            }
        }
}

// The two upper regions overlap into a step shape: three cells wide in the first row, two cells
// wide down to the third. Each test can only raise sx, so a later one cannot undo an earlier one.
void TGameGrid::CentreTestX() {
    CentreTestXTopLeft(3, 1);
    CentreTestXTopLeft(2, 3);
    CentreTestXBottomLeft(2, 5);
}

void TGameGrid::CentreTestY() {
    CentreTestYTopLeft(3, 1);
    CentreTestYTopLeft(2, 3);
    // Runs last because it moves the board up while the two before it move it down; on a conflict
    // the bottom region decides.
    CentreTestYBottomLeft(2, 5);
}

void TGameGrid::CentreShiftLeft() {
    // Keeps the right edge of the last column at or left of pixel 746. As it follows the region
    // tests, this limit wins over them.
    if (sx + kCell * levelwidth > 746) sx = 746 - kCell * levelwidth;
}

void TGameGrid::CentreShiftDown() {
    if (sy + kCell * CalcEmptyRows() < 57) sy = 57;
}

// Needs sx and sy to hold a starting position, since the direction of each move is judged against
// it. Moving down can only bring cells under the bottom region and moving up only under the top
// ones, so just those are tested.
void TGameGrid::CentreWrapper() {
    const int startX = sx;
    const auto verticalStep = [this] {
        const int before = sy;
        CentreY();
        if (sy > before) {
            CentreTestYBottomLeft(2, 5);
        } else if (sy < before) {
            CentreTestYTopLeft(3, 1);
            CentreTestYTopLeft(2, 3);
        }
    };
    verticalStep();
    CentreX();
    if (sx < startX) CentreTestX();
    // Repeated because the new sx changes which cells lie under the regions. CentreY starts again
    // from the middle, so an earlier vertical push that is no longer needed is given back.
    verticalStep();
    CentreShiftLeft();
    CentreShiftDown();
}

// An entry cell is an active cell with no active cell directly above it. A column active in rows
// 0, 1, 4 and 5 gets entry rows 0 and 4 and a count of 2; a column without active cells gets -1
// and a count of 0.
void TGameGrid::CalcTopRowY() {
    ClearTopRow();
    const int columns = std::min(levelwidth, board::GridColumns);
    for (int c = 0; c < columns; ++c) {
        int n = 0;
        for (int r = 0; r < levelheight && r < board::GridRows; ++r) {
            if (!Cells.Active(c, r) || (r > 0 && Cells.Active(c, r - 1))) continue;
            if (n < board::MaxEntryCells) TopRowCells[c][n++] = r;
        }
        if (n == 0) TopRowCells[c][0] = -1;
        TopRowCount[c] = n;
    }
}

void TGameGrid::AddBorder(int x, float y, int index) {
    // Pieces beyond the capacity are dropped silently, so the order of the passes in CalcBorder
    // decides which ones survive.
    if (BorderCount >= board::MaxBorders) return;
    Borders[BorderCount++] = TBorder{x, y, index};
}

int TGameGrid::CalcBorder() {
    using namespace board;
    constexpr int bw = BorderWidth;
    constexpr int ic = InnerCornerSize;
    const int wl = std::min(levelwidth, GridColumns);
    const int hl = std::min(levelheight, GridRows);
    const auto X = [this](int c) { return GridColumnToScreenX(c); };
    const auto Y = [this](int r) { return float(GridRowToScreenY(r)); };

    // Straight pieces along the gaps inside the level.
    for (int r = 0; r < hl; ++r)
        for (int c = 0; c < wl; ++c) {
            if (Cells.Active(c, r)) continue;
            // A border piece lies inside the gap, against the active neighbour it belongs to. The
            // Draw flag keeps that side from being added twice and tells the corner pass that the
            // side has a piece.
            if (TCell* n = Cells(c - 1, r); n && n->active && !n->DrawRight) {
                AddBorder(X(c), Y(r), BorderRight);
                n->DrawRight = 1;
            }
            if (TCell* n = Cells(c, r - 1); n && n->active && !n->DrawBottom) {
                AddBorder(X(c), Y(r), BorderBottom);
                n->DrawBottom = 1;
            }
            if (TCell* n = Cells(c + 1, r); n && n->active && !n->DrawLeft) {
                AddBorder(X(c + 1) - bw, Y(r), BorderLeft);
                n->DrawLeft = 1;
            }
            if (TCell* n = Cells(c, r + 1); n && n->active && !n->DrawTop) {
                AddBorder(X(c), Y(r + 1) - bw, BorderTop);
                n->DrawTop = 1;
            }
        }

    // Straight pieces along the level's edges.
    for (int r = 0; r < hl; ++r) {
        // The gap pass never visits a position outside the level, so the outward sides of the
        // outermost cells are added here.
        if (Cells.Active(0, r)) {
            AddBorder(X(0) - bw, Y(r), BorderLeft);
            Cells(0, r)->DrawLeft = 1;
        }
        if (wl > 0 && Cells.Active(wl - 1, r)) {
            AddBorder(X(wl), Y(r), BorderRight);
            Cells(wl - 1, r)->DrawRight = 1;
        }
    }
    for (int c = 0; c < wl; ++c) {
        if (Cells.Active(c, 0)) {
            AddBorder(X(c), Y(0) - bw, BorderTop);
            Cells(c, 0)->DrawTop = 1;
        }
        if (hl > 0 && Cells.Active(c, hl - 1)) {
            AddBorder(X(c), Y(hl), BorderBottom);
            Cells(c, hl - 1)->DrawBottom = 1;
        }
    }

    // Outer corners where two straight pieces of one cell meet.
    for (int r = 0; r < hl; ++r)
        for (int c = 0; c < wl; ++c) {
            TCell* cell = Cells(c, r);
            if (cell == nullptr || !cell->active) continue;
            // The corner square lies in the diagonal neighbour's place, so it is added only if
            // that cell is inactive or beyond the edge. Both straight passes must be finished
            // before the flags are read.
            if (cell->DrawTop && cell->DrawLeft && (c == 0 || r == 0 || !Cells.Active(c - 1, r - 1))) {
                cell->DrawTL = 1;
                AddBorder(X(c) - bw, Y(r) - bw, CornerTL);
            }
            if (cell->DrawTop && cell->DrawRight && (r == 0 || c == wl - 1 || !Cells.Active(c + 1, r - 1))) {
                cell->DrawTR = 1;
                AddBorder(X(c + 1), Y(r) - bw, CornerTR);
            }
            if (cell->DrawBottom && cell->DrawRight &&
                (c == wl - 1 || r == hl - 1 || !Cells.Active(c + 1, r + 1))) {
                cell->DrawBR = 1;
                AddBorder(X(c + 1), Y(r + 1), CornerBR);
            }
            if (cell->DrawBottom && cell->DrawLeft &&
                (c == 0 || r == hl - 1 || !Cells.Active(c - 1, r + 1))) {
                cell->DrawBL = 1;
                AddBorder(X(c) - bw, Y(r + 1), CornerBL);
            }
        }

    // Inner corners in the gaps where two active neighbours meet.
    for (int r = 0; r < hl; ++r)
        for (int c = 0; c < wl; ++c) {
            if (Cells.Active(c, r)) continue;
            const bool left = Cells.Active(c - 1, r), up = Cells.Active(c, r - 1);
            const bool right = Cells.Active(c + 1, r), down = Cells.Active(c, r + 1);
            // One gap can take several corners: a single-cell hole with four active neighbours
            // gets all four. The right and lower ones are set back by the corner's own size to
            // stay inside the gap.
            if (left && up) AddBorder(X(c), Y(r), InsideCornerTL);
            if (up && right) AddBorder(X(c + 1) - ic, Y(r), InsideCornerTR);
            if (right && down) AddBorder(X(c + 1) - ic, Y(r + 1) - ic, InsideCornerBR);
            if (down && left) AddBorder(X(c), Y(r + 1) - ic, InsideCornerBL);
        }
    return 0;
}
