#pragma once
// The lines of the debug panel, built apart from drawing so that their texts can be
// checked without a screen. TGameDebug::DebugPrint draws them.
#include <string>
#include <vector>

class TGame;

// Rows the panel's background covers: 27, 29 with graphic placement, 1 for the
// frames-per-second line alone.
int DebugPanelRows(const TGame& game);
// Every line of the panel, top to bottom, for the game's current values.
std::vector<std::string> DebugPanelLines(TGame& game);
