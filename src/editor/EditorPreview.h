#pragma once
// The pieces of the edited level as they will be dealt in play: each random-piece marker
// (or, for the bonus estimate, every piece) takes a type drawn from the level's chance
// table, and the types on the board before are remembered in `RecordedGrid` so that
// leaving the preview puts every piece back exactly as painted.
#include "editor/EditorLevel.h"

class TGameGrid;

// Makes the board's chance table the one the layout will carry (from the editor's slots),
// then draws the pieces: the random-piece markers, or with `all` every piece.
void ConvertToPreview(TGameGrid& grid, const TEditorLevel& level, bool all);
// Gives every piece drawn by ConvertToPreview its painted type back.
void ConvertFromPreview(TGameGrid& grid);
