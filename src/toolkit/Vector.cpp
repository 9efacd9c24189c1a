/*
 * Plane vector arithmetic in doubles, and a line drawing helper that TVector::Draw uses. The
 * Create functions and CalcNormal return new vectors owned by the caller, while methods such as
 * Normalise, Rotate and Rebound change the vector in place.
 */
#include "toolkit/Vector.h"

#include <cmath>

#include "platform/Backend.h"

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}

void DrawPlaneLine(double x1, double y1, double x2, double y2, int drawLast) {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    if (drawLast != 0) {
        r.drawLine(float(x1), float(y1), float(x2), float(y2));
        return;
    }
    // The renderer covers both ends: stop one pixel short along the longer axis.
    const double dx = x2 - x1, dy = y2 - y1;
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    // Under one pixel nothing is left once the last pixel is dropped, and a zero length must not
    // reach the division.
    if (steps < 1.0) return;
    // A line from 0 to 10 has 10 steps, so k is 0.9 and it ends at 9.
    const double k = (steps - 1.0) / steps;
    r.drawLine(float(x1), float(y1), float(x1 + dx * k), float(y1 + dy * k));
}

std::unique_ptr<TVector> TVector::Create(double nx, double ny) {
    return std::make_unique<TVector>(nx, ny);
}

std::unique_ptr<TVector> TVector::CreateFromPoints(double x1, double y1, double x2, double y2) {
    return Create(x2 - x1, y2 - y1);
}

std::unique_ptr<TVector> TVector::CreateFromVectorsAdded(const TVector& a, const TVector& b) {
    return Create(a.x + b.x, a.y + b.y);
}

std::unique_ptr<TVector> TVector::CreateFromVectorScaled(const TVector& v, double factor) {
    return Create(v.x * factor, v.y * factor);
}

std::unique_ptr<TVector> TVector::CreateFromVectorsSubtracted(const TVector& a, const TVector& b) {
    // The result leads from a to b: (1, 1) and (4, 5) give (3, 4).
    return Create(b.x - a.x, b.y - a.y);
}

void TVector::AddVector(const TVector& v) {
    x += v.x;
    y += v.y;
}

double TVector::CalcLength() const {
    return std::sqrt(x * x + y * y);
}

std::unique_ptr<TVector> TVector::CalcNormal() const {
    // A quarter turn, (1, 0) to (0, 1), that keeps the length; callers needing a unit normal must
    // normalise it.
    return Create(-y, x);
}

double TVector::CalcSlope() const {
    // x must not be zero for a finite slope.
    return y / x;
}

std::unique_ptr<TVector> TVector::CreateCopy() const {
    return Create(x, y);
}

void TVector::CopyFrom(const TVector& v) {
    x = v.x;
    y = v.y;
}

double TVector::DotProduct(const TVector& v) const {
    return x * v.x + y * v.y;
}

void TVector::Draw(double px, double py, int drawLast) const {
    DrawPlaneLine(px, py, px + x, py + y, drawLast);
}

void TVector::Multiply(double factor) {
    x *= factor;
    y *= factor;
}

void TVector::Normalise() {
    // A zero vector has no direction: dividing by its length would make it NaN.
    const double length = CalcLength();
    if (length == 0.0) return;
    x /= length;
    y /= length;
}

// Mirrors this vector in the line along s by taking away twice its part along the unit normal. (3,
// 4) against (1, 0) has normal (0, 1) and d = 4, so (0, 8) is subtracted, leaving (3, -4). A zero
// s leaves the vector unchanged.
void TVector::Rebound(const TVector& s) {
    std::unique_ptr<TVector> n = s.CalcNormal();
    n->Normalise();
    const double d = n->DotProduct(*this);
    n->Multiply(d * 2.0);
    SubtractVector(*n);
}

void TVector::Reverse() {
    x = -x;
    y = -y;
}

void TVector::Rotate(double degrees) {
    const double a = degrees * kDegToRad;
    // Both results need the old x and y, so neither is stored until both are known. Turning (1, 0)
    // by 90 gives (0, 1).
    const double nx = x * std::cos(a) - y * std::sin(a);
    const double ny = x * std::sin(a) + y * std::cos(a);
    x = nx;
    y = ny;
}

void TVector::Scale(double factor) {
    Multiply(factor);
}

void TVector::SubtractVector(const TVector& v) {
    x -= v.x;
    y -= v.y;
}

void TAccuratePoint::Set(float nx, float ny) {
    X = nx;
    Y = ny;
}
