/*
 * Swaps the installed progress, totals and power-ups for test ones while the saved test layout is
 * played, then swaps them back. Start remembers what was installed; Return and the destructor both
 * end in Restore.
 */
#include "editor/EditorTestPlay.h"

#include "app/Game.h"
#include "app/Screen.h"
#include "board/GameGrid.h"
#include "editor/LayoutWriter.h"

TTestPlay::~TTestPlay() {
    Restore();
}

bool TTestPlay::Start(TEditorLevel& level, TGameGrid& board, TScreen& editor, TScreen& gameScreen,
                      std::string& error) {
    error.clear();
    if (running_ || Game.Fading()) return false; // a screen change is under way
    if (board.LevelName.empty()) board.LevelName = "TestLevel";
    // Saving comes before anything is swapped, so a failed write leaves nothing to undo.
    if (!SaveEditorLevel(board, level, TGameGrid::TestLayoutName, error)) return false;
    level.OldFileName = level.FileName;
    progress_.Player = &PlayProgress();
    progress_.Editor = &editor;
    playerTotals_ = &PlayerTotals();
    SetPlayProgress(&progress_);
    SetPlayerTotals(&totals_);
    powerups_.Install();
    running_ = true;
    if (!Game.ChangeScreen(&gameScreen)) {
        Restore();
        error = "The test play could not start.";
        return false;
    }
    return true;
}

void TTestPlay::Restore() {
    // Makes a second call harmless: the destructor after Return must not reinstall old pointers.
    if (!running_) return;
    running_ = false;
    SetPlayProgress(progress_.Player);
    SetPlayerTotals(playerTotals_);
    powerups_.Remove();
}

TLayoutLoad TTestPlay::Return(TGameGrid& board, TEditorLevel& level) {
    Restore();
    level.LevelNumber = 0;
    // The test name is only borrowed for the load.
    level.FileName = TGameGrid::TestLayoutName;
    TLayoutLoad loaded = LoadEditorLayout(board, level, 0, "");
    level.FileName = level.OldFileName;
    return loaded;
}
