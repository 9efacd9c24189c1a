#pragma once
// One piece of the frame drawn around the active cells: where it lies on the screen
// and which of the twelve border pictures it shows.
#include <array>

#include "board/BoardGeometry.h"

class TBorder {
  public:
    int x = 0;
    float y = 0.0f;
    int index = 0; // board::BorderBottom .. board::InsideCornerTR
};

// Border pieces of the current level; `BorderCount` of them are in use.
extern std::array<TBorder, board::MaxBorders> Borders;
extern int BorderCount;
