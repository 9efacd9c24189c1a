/*
 * Stores a line as two end points and works out slope and vector from them on demand, while the
 * length is kept from the last CalcLength call.
 */
#include "toolkit/Line.h"

#include <cmath>

std::unique_ptr<TLine> TLine::Create(double nsx, double nsy, double nex, double ney) {
    auto l = std::make_unique<TLine>();
    l->sx = nsx;
    l->sy = nsy;
    l->ex = nex;
    l->ey = ney;
    return l;
}

std::unique_ptr<TLine> TLine::CreateFromVector(double px, double py, const TVector& v) {
    return Create(px, py, px + v.x, py + v.y);
}

void TLine::CalcLength() {
    length = std::hypot(ex - sx, ey - sy);
}

double TLine::CalcSlope() const {
    // From (0, 0) to (4, 2) this gives 0.5; equal x values give no finite slope.
    return (ey - sy) / (ex - sx);
}

void TLine::Draw(int drawLast) const {
    if (Color) Color->Apply();
    DrawPlaneLine(sx, sy, ex, ey, drawLast);
    if (Color) Color->Restore();
}

std::unique_ptr<TVector> TLine::GetVector() const {
    return TVector::Create(ex - sx, ey - sy);
}

void TLine::SetFromVector(const TVector& v, int px, int py) {
    sx = px;
    sy = py;
    // Uses the new start, so sx and sy must be set first.
    ex = sx + v.x;
    ey = sy + v.y;
}
