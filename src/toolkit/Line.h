#pragma once
// A line from a start to an end point, with an optional colour to draw it in.
#include <memory>

#include "app/Color.h"
#include "toolkit/Vector.h"

class TLine {
  public:
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    double length = 0.0; // written only by CalcLength
    TColorPtr Color;

    static std::unique_ptr<TLine> Create(double sx, double sy, double ex, double ey);
    static std::unique_ptr<TLine> CreateFromVector(double x, double y, const TVector& v);
    void CalcLength();
    double CalcSlope() const;
    void Draw(int drawLast) const;
    std::unique_ptr<TVector> GetVector() const;
    // Start at (x, y), end at start + v; length is left as it was.
    void SetFromVector(const TVector& v, int x, int y);
};
