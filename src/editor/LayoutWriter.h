#pragma once
// The key-value layout of the level being edited, as the game's layout reader reads it
// back, and its file in the layouts folder.
#include <string>

#include "editor/EditorLevel.h"

class TGameGrid;

// The possible pieces of the filled slots, in slot order, joined by "," (the random
// piece written as -1); "0" when every slot is empty.
std::string GetPossGemsString(const TEditorLevel& level);
// The chances of the same slots; "20,20,20,20,20" when every slot is empty.
std::string GetGemChancesString(const TEditorLevel& level, const TGameGrid& grid);

// The whole layout file: its lines, each ended by CR LF.
std::string LayoutText(const TGameGrid& grid, const TEditorLevel& level);

// The layout file of `name` (".txt"), in the one layouts folder the readers use.
std::string LayoutPath(const std::string& name);

// Writes the layout `name` in one piece: a crash or a full disk leaves the old file or
// the new one, never a torn one. The name is found without letter case, so an existing
// file of the same name in other letters is the one replaced. False with `error`.
bool WriteLayout(const std::string& name, const std::string& text, std::string& error);

// The save of the editor: the level on `grid` as the layout `name` (empty:
// `level.FileName`). False with the message the editor shows (in red); the old file, if
// there was one, is then as it was.
bool SaveEditorLevel(const TGameGrid& grid, const TEditorLevel& level, const std::string& name,
                     std::string& message);
// What the editor asks before a save replaces the existing layout `name`.
std::string OverwriteQuestion(const std::string& name);
