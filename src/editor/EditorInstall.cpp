#include "editor/EditorInstall.h"

#include <memory>

#include "app/Game.h"
#include "editor/EditorFiles.h"
#include "editor/EditorScreen.h"
#include "flow/EditorEntry.h"

void InstallEditor() {
    SetEditorMaker([] {
        auto editor = std::make_unique<TEditorScreen>();
        editor->OwnLevelFiles = std::make_unique<TEditorFiles>(*editor);
        editor->LevelFiles = editor->OwnLevelFiles.get();
        // The power-ups lent for test play go back before a closing window saves the
        // player's file.
        auto previous = Game.TerminatedUserFunction;
        Game.TerminatedUserFunction = [previous] {
            if (EditorScreen) EditorScreen->GivePowerupsBack();
            return previous ? previous() : 0;
        };
        return std::unique_ptr<TScreen>(std::move(editor));
    });
}
