#pragma once
// The level editor lives above this layer. The designer build installs a maker for its
// screen before start-up; the screens then make the editor with the others, and the
// title opens it with Ctrl+E. The player's build installs nothing: there is no editor.
#include <functional>
#include <memory>

#include "app/Screen.h"

class TInputSnapshot;
class TResources;

// The maker is handed the game's resources.
using TEditorMaker = std::function<std::unique_ptr<TScreen>(const TResources&)>;
void SetEditorMaker(TEditorMaker maker);
// The editor's screen, or null without a maker.
std::unique_ptr<TScreen> MakeEditorScreen(const TResources& resources);
// Ctrl+E in this tick's input opens the editor (when there is one): true when it did.
bool OpenEditorOnCtrlE(TInputSnapshot& input, TScreen* editor);
