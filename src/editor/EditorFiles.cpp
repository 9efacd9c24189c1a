/*
 * Runs the editor's save, load and test play on the board in the editor's session. The level's
 * other data is taken from the screen as a TEditorLevel, changed by the loader or the test play,
 * and given back with Keep before any result is shown. A save or test starts with the checks in
 * StartSave. Where the designer must answer first, the method returns and the work goes on later
 * from the dialog's mode or callback.
 */
#include "editor/EditorFiles.h"

#include "app/ErrorReport.h"
#include "board/GameGrid.h"
#include "editor/EditorChecks.h"
#include "editor/EditorLoading.h"
#include "editor/EditorScreen.h"
#include "editor/LayoutWriter.h"
#include "play/GameScreen.h"

// Returns a copy, so changes to it reach the editor only through Keep.
TEditorLevel TEditorFiles::Level() const {
    return editor_.EditedLevel();
}

void TEditorFiles::Keep(const TEditorLevel& level) {
    editor_.TakeEditedLevel(level);
}

void TEditorFiles::ShowError(const std::string& message) {
    editor_.CreateOKDialog(message, true, TEditorScreen::MODE_NOTHING);
}

// False does not always mean refused: after a warning the dialog's mode carries the action on, and
// the caller must not go on itself. With `prompt`, true means that the name prompt is open, not
// that anything has been written.
bool TEditorFiles::StartSave(bool prompt) {
    const TLevelCheck check = CheckEditedLevel(editor_.Session->Grid, Level());
    if (check.Outcome == TCheckOutcome::Error) {
        ShowError(check.Message);
        return false;
    }
    if (check.Outcome == TCheckOutcome::Warning) {
        // Closed, the warning carries on with the save prompt or the test play.
        editor_.CreateOKDialog(check.Message, true,
                               prompt ? TEditorScreen::MODE_SAVE : TEditorScreen::MODE_TEST);
        return false;
    }
    if (prompt) {
        editor_.PromptMode = TEditorScreen::MODE_SAVE;
        editor_.CreatePrompt("Save: Enter Level Name", editor_.FileName, {.FileNameSafe = true});
    }
    return true;
}

// A successful write is silent. The editor's own FileName is not changed here, even when `name`
// differs from it.
void TEditorFiles::Write(const std::string& name) {
    std::string message;
    if (!SaveEditorLevel(editor_.Session->Grid, Level(), name, message)) ShowError(message);
}

void TEditorFiles::SaveLevel(const std::string& name) {
    // The callback captures this string by value, so it still has the name when the answer comes
    // after this call has returned.
    const std::string file = name.empty() ? editor_.FileName : name;
    if (LayoutExists(file)) {
        editor_.Ask(OverwriteQuestion(file), [this, file] { Write(file); });
        return;
    }
    Write(file);
}

void TEditorFiles::ShowLoaded(const TLayoutLoad& loaded) {
    if (!loaded.Loaded) {
        ShowError(loaded.Message);
        return;
    }
    editor_.SetNameLabel();
    editor_.SetBugsLabel();
    editor_.SetBackgroundLabel();
    editor_.SetTileLabel();
    editor_.SetWildcardLabel();
    editor_.SetCoinLabel();
    for (int i = 0; i < TEditorScreen::PossGemSlots; ++i)
        editor_.SetGemChanceLabel(i, editor_.Session->Grid.GemChance[std::size_t(i)]);
    editor_.CalcGemChanceTotal();
    editor_.SetTimeLabel();
    editor_.LoadBackground();
    // Runs last, on the finished board. Taking cells out leaves the board's cell array out of
    // date, so it is filled again before the report.
    if (editor_.DeleteBannedCells()) {
        editor_.Session->Grid.FillCellArray();
        ReportError("Online layout clashed with the UI.  Some cells have been deleted.", 0);
    }
}

// Keep runs after a failed load too, because the loader has by then put the old number and name
// into `level`. If "b" is asked for while "a" was open and "b" does not exist, the editor gets "a"
// back along with the message.
void TEditorFiles::LoadLevelWrapper(int oldNumber, const std::string& oldName) {
    TEditorLevel level = Level();
    const TLayoutLoad loaded = LoadEditorLayout(editor_.Session->Grid, level, oldNumber, oldName);
    Keep(level);
    ShowLoaded(loaded);
}

void TEditorFiles::TestLevel() {
    if (StartSave(false)) TestLevelPart2();
}

// Separate from TestLevel so that a closed warning can enter here without running the checks
// again. With no game screen it does nothing.
void TEditorFiles::TestLevelPart2() {
    if (GameScreen == nullptr) return;
    TEditorLevel level = Level();
    std::string message;
    const bool started = testPlay_.Start(level, editor_.Session->Grid, editor_, *GameScreen, message);
    Keep(level);
    // A start that fails with an empty message shows no dialog.
    if (!started && !message.empty()) ShowError(message);
}

void TEditorFiles::ReturnFromTestPlay() {
    TEditorLevel level = Level();
    const TLayoutLoad loaded = testPlay_.Return(editor_.Session->Grid, level);
    Keep(level);
    ShowLoaded(loaded);
}
