#pragma once
#include <array>
#include <string>

#include "board/BoardGeometry.h"

// What the editor keeps of the level beside the board itself: the layout's name, its
// time limit in whole minutes and the ten possible-piece slots (0 an empty slot, 27 the
// random piece). The editor's board holds everything else a layout carries.
struct TEditorLevel {
    static constexpr int TimeLimitDefault = 5;

    // A numbered layout; 0 when the layout is named by FileName alone.
    int LevelNumber = 0;
    // The layout's name, without folder and extension.
    std::string FileName;
    // FileName, kept across a test play.
    std::string OldFileName;
    int TimeLimit = TimeLimitDefault;
    std::array<int, board::MaxPossGems> PossGemsLocal{};
};
