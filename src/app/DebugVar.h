#pragma once
// A measured duration in milliseconds with the largest since the last reset, for the
// debug panel's logic, draw and code times.
#include <cstdint>

#include "app/TrackingVar.h"

class TDebugVar : public TTrackingVar {
  public:
    // Starts a measurement at the millisecond clock.
    void Start();
    // current = the milliseconds since Start; maximum = the larger, at most displayLimit.
    void Calc();

  private:
    std::uint64_t started_ = 0;
};
