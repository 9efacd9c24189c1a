#pragma once
// A layout read back into the editor: the board gets the layout's cells and pieces, the
// editor its name, time limit and possible-piece slots. The editor screen then shows it
// (labels, background) and clears the cells it never lets a level use.
#include <string>

#include "editor/EditorLevel.h"

class TGameGrid;

// Whether the layout `name` exists: "<name>.txt", else "<name>.properties", each found
// without letter case.
bool LayoutExists(const std::string& name);

// What a load gave: on failure the message the editor shows (in red).
struct TLayoutLoad {
    bool Loaded = false;
    std::string Message;
};

// Loads the layout `level.FileName` (or the numbered layout `level.LevelNumber`). A layout
// that does not exist, or that the game could not play, is not loaded: the message says
// why, LevelNumber and FileName become `oldNumber` and `oldName` again and the board is
// left as it was.
TLayoutLoad LoadEditorLayout(TGameGrid& grid, TEditorLevel& level, int oldNumber, const std::string& oldName);

// What the editor takes from the layout the board has just read: the pieces
// (FillWithGems), the time limit in whole minutes and the possible-piece slots.
void TakeLoadedLayout(TGameGrid& grid, TEditorLevel& level);

// The pieces of the loaded layout: a new piece on every active cell the layout fills
// (a random-piece marker stays one), locked on a crud cell.
void FillWithGems(TGameGrid& grid);
