// Slide mode: for a few seconds whole rows and columns of the board are dragged around,
// and the runs made by sliding are scored only when the mode ends. Its clock, the "Done"
// that cuts it short and the drag are the board's; the heads-up display starts it from
// its slot and keeps the button, the sounds and the ticking.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

constexpr int DoneAfterMs = 250;  // the "Done" button comes once the panel has dropped in
constexpr int UnFreezeMs = 500;   // the thaw comes this long before the end
constexpr int DoneLeavesMs = 500; // "Done" ends the mode within this long
constexpr float RevertPixelsPerTick = 10.0f;

} // namespace

// --- the clock ---

void TGameGrid::StartSlideMode(int seconds) {
    GameMode = 1;
    ModeCounter = Game.CalcAnimLength(seconds * 1000);
    ModeLength = seconds * 1000;
    ClearDrag();
    DragReverting = 0;
    PlayedUnFreeze = 0;
    StopHint();
    // The runs already on the board show through the mode.
    CalcShowMatches();
    ModeStopped = 0;
}

TGameGrid::TSlideModeTick TGameGrid::ManageSlideMode() {
    TSlideModeTick tick;
    if (GameMode != 1) return tick;
    ModeCounter -= Delta;
    tick.DoneDue = ModeCounter > 0.0f && ModeCounter <= Game.CalcAnimLength(ModeLength - DoneAfterMs);
    if (ModeCounter < Game.CalcAnimLength(UnFreezeMs) && PlayedUnFreeze == 0) {
        PlayedUnFreeze = 1;
        tick.Thaws = true;
    }
    if (DragReverting == 1 || DragReverting == 2) RevertDrag();
    if (ModeCounter <= 0.0f) {
        ModeCounter = 0.0f;
        tick.TimeUp = true;
    }
    return tick;
}

void TGameGrid::SlideModeDone() {
    const float left = float(int(Game.CalcAnimLength(DoneLeavesMs)));
    if (ModeCounter > left) ModeCounter = left;
    ModeStopped = 1;
}

bool TGameGrid::StopSlideMode() {
    // A drag still being taken back keeps the mode on until it is home.
    if (DragReverting != 0) return false;
    CheckSlideModeMouseUp();
    SlideModeFinalise();
    return true;
}

void TGameGrid::SlideModeFinalise() {
    IBoardHost& host = BoardHost();
    if (!BoardInput.Held) MouseUpFlag = 1;
    GameMode = 0;
    host.ResetSwapHintCounter();
    GemList.ApplyLocks();
    ClearDrag();
    DragReverting = 0;
    PlayedUnFreeze = 0;
    ClearShowMatches();
    GemList.SortAll();
    // The runs made by sliding are scored now, all together.
    CheckMatches();
    host.IncreaseKills(ProcessMatches());
    GemList.JoinAll();
    CheckNoMoreMoves();
}

float TGameGrid::CalcSlideModeRatio() const {
    if (GameMode != 1) return 0.0f;
    const float ramp = std::max(1.0f, Game.CalcAnimLength(250));
    const float elapsed = Game.CalcAnimLength(ModeLength) - ModeCounter;
    return std::clamp(std::min(elapsed, ModeCounter) / ramp, 0.0f, 1.0f);
}

// --- the drag ---

void TGameGrid::ClearDrag() {
    DragMode = 0;
    DragModeOriginalX = DragModeOriginalY = 0;
    DragModeX = DragModeY = 0;
    DragTotalX = DragTotalY = 0.0f;
    DragDirection = 0;
}

void TGameGrid::RevertDrag() {
    // The dragged row or column slides back toward where it started.
    const bool row = DragReverting == 1;
    float& total = row ? DragTotalX : DragTotalY;
    const float step = std::min(std::trunc(Delta * RevertPixelsPerTick), std::abs(total));
    const float move = total > 0.0f ? -step : step;
    const int line =
        row ? ScreenYToGridRow(float(DragModeOriginalY)) : ScreenXToGridColumn(float(DragModeOriginalX));
    for (const TGemPtr& g : GemList.Pieces()) {
        if (row && g->gy == line) DragRow(g, move, line);
        if (!row && g->gx == line) DragCol(g, move, line);
    }
    total += move;
    if (total != 0.0f) return;
    GemList.SnapToGrid();
    DragTotalX = DragTotalY = 0.0f;
    DragReverting = 0;
}

bool TGameGrid::CheckSlideModeMouse() {
    mx = ScreenXToGridColumn(BoardInput.x);
    my = ScreenYToGridRow(BoardInput.y);
    if (mx >= levelwidth || my >= levelheight || !Cells.Active(mx, my)) mx = my = -1;
    if (!BoardInput.Held || DragReverting) return false;
    if (!DragMode) {
        if (mx < 0 || !MouseUpFlag) return false;
        MouseUpFlag = 0;
        PlayBoardSound("click");
        DragMode = 1;
        DragModeOriginalX = DragModeX = int(BoardInput.x);
        DragModeOriginalY = DragModeY = int(BoardInput.y);
        DragTotalX = DragTotalY = 0.0f;
        DragDirection = 0;
        // The pieces float over the board while dragged; SnapToGrid puts them back.
        for (int i = 0; i < ActiveCellCount; ++i)
            if (TCell* c = ActiveCells[std::size_t(i)]) c->Gem = nullptr;
        return true;
    }
    const float moveX = std::clamp(BoardInput.x - float(DragModeX), -24.0f, 24.0f);
    const float moveY = std::clamp(BoardInput.y - float(DragModeY), -24.0f, 24.0f);
    int decided = 0;
    if (DragDirection == 0) {
        const float ax = std::abs(moveX), ay = std::abs(moveY);
        if (ax > ay && ax >= 6.0f)
            DragDirection = 1;
        else if (ay > ax && ay >= 6.0f)
            DragDirection = 2;
        else
            return false;
        decided = 1;
    }
    DragModeX = int(BoardInput.x);
    DragModeY = int(BoardInput.y);
    DragTotalX += moveX;
    DragTotalY += moveY;
    const int row = ScreenYToGridRow(float(DragModeOriginalY));
    const int column = ScreenXToGridColumn(float(DragModeOriginalX));
    for (const TGemPtr& g : GemList.Pieces()) {
        if (DragDirection == 1 && g->gy == row)
            DragRow(g, moveX, row);
        else if (DragDirection == 2 && g->gx == column)
            DragCol(g, moveY, column);
        else
            continue;
        if (decided && g->GemType == gemtype::Zadovav) g->Unjoin();
    }
    return true;
}

bool TGameGrid::CheckSlideModeMouseUp() {
    if (!DragMode) return false;
    PlayBoardSound("click reverse");
    GemList.SnapToGrid();
    if (DragDirection != 0) {
        const int row = ScreenYToGridRow(float(DragModeOriginalY));
        const int column = ScreenXToGridColumn(float(DragModeOriginalX));
        // A row drag can only have made runs down the columns, and the other way round.
        if (DragDirection == 1)
            CheckMatches({.Rows = false, .CountCombo = false});
        else
            CheckMatches({.Columns = false, .CountCombo = false});
        int marked = 0;
        for (int i = 0; i < ActiveCellCount; ++i)
            if (const TCell* c = ActiveCells[std::size_t(i)];
                c && c->match && (DragDirection == 1 ? c->y == row : c->x == column))
                marked = 1;
        if (marked) {
            PlayBoardSound("match1");
            DragModeOriginalX = DragModeOriginalY = 0;
            DragTotalX = DragTotalY = 0.0f;
        }
        ClearMatches();
        GemList.SnapToGridPart2();
        // The runs are processed when slide mode ends; until then they are shown.
        CalcShowMatches();
    }
    DragMode = 0;
    DragModeX = DragModeY = 0;
    DragDirection = 0;
    return true;
}

void TGameGrid::DragRow(const TGemPtr& gem, float distance, int row) {
    const float before = gem->x;
    gem->x += distance;
    CheckSlideX(gem, row, distance < 0.0f ? -1 : 1);
    if (gem->AttachedSprite) gem->AttachedSprite->x += gem->x - before;
}

void TGameGrid::DragCol(const TGemPtr& gem, float distance, int column) {
    const float before = gem->y;
    gem->y += distance;
    CheckSlideY(gem, column, distance < 0.0f ? -1 : 1);
    if (gem->AttachedSprite) gem->AttachedSprite->y += gem->y - before;
}

void TGameGrid::CheckSlideX(const TGemPtr& gem, int row, int step) {
    const float span = float(board::CellSize * levelwidth);
    // Bounded: a row without an active cell would otherwise never let go.
    for (int guard = 0; guard < 4 * board::GridColumns + 4; ++guard) {
        if (gem->x >= float(sx) + span)
            gem->x -= span;
        else if (gem->x < float(sx))
            gem->x += span;
        else if (!Cells.Active(ScreenXToGridColumn(gem->x), row))
            gem->x += float(board::CellSize * step);
        else
            return;
    }
}

void TGameGrid::CheckSlideY(const TGemPtr& gem, int column, int step) {
    const float span = float(board::CellSize * levelheight);
    for (int guard = 0; guard < 4 * board::GridRows + 4; ++guard) {
        if (gem->y >= float(sy) + span)
            gem->y -= span;
        else if (gem->y < float(sy))
            gem->y += span;
        else if (!Cells.Active(column, ScreenYToGridRow(gem->y)))
            gem->y += float(board::CellSize * step);
        else
            return;
    }
}
