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
