/*
 * Registers a maker that builds the editor screen and attaches its file actions.
 */
#include "editor/EditorInstall.h"

#include <memory>

#include "editor/EditorFiles.h"
#include "editor/EditorScreen.h"
#include "flow/EditorEntry.h"

void InstallEditor() {
    SetEditorMaker([](const TResources& resources) {
        auto editor = std::make_unique<TEditorScreen>(resources);
        // The screen must exist first, since the file actions hold a reference to it; it then owns
        // them, and LevelFiles is only a plain pointer to them.
        editor->OwnLevelFiles = std::make_unique<TEditorFiles>(*editor);
        editor->LevelFiles = editor->OwnLevelFiles.get();
        return std::unique_ptr<TScreen>(std::move(editor));
    });
}
