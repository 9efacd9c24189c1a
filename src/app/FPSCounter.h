#pragma once
// Frames per second for the debug panel: counts frames and takes the count once more
// than 1001 ms have passed, keeping the largest and the smallest since the last reset.
#include <cstdint>
#include <string>

#include "app/TrackingVar.h"

class TFPSCounter : public TTrackingVar {
  public:
    int counter = 0;        // frames in the current second
    std::uint64_t time = 0; // clock at the start of the current second
    int framerate = 0;      // frames in the last full second
    int minimum = 999;

    void Init() override;
    void Calc();
    void Display(int x, int y) override;
    // Label, current rate and the minimum (the other values show their maximum).
    std::string GetDisplay() override;
};
