#pragma once
// A vector in the plane, and a point kept in floats.
#include <memory>

class TVector {
  public:
    double x = 0.0, y = 0.0;

    TVector() = default;
    TVector(double nx, double ny) : x(nx), y(ny) {}

    static std::unique_ptr<TVector> Create(double x, double y);
    static std::unique_ptr<TVector> CreateFromPoints(double x1, double y1, double x2, double y2);
    static std::unique_ptr<TVector> CreateFromVectorsAdded(const TVector& a, const TVector& b);
    static std::unique_ptr<TVector> CreateFromVectorScaled(const TVector& v, double factor);
    // From a to b: b - a.
    static std::unique_ptr<TVector> CreateFromVectorsSubtracted(const TVector& a, const TVector& b);
    void AddVector(const TVector& v);
    double CalcLength() const;
    // Turned a quarter: (-y, x).
    std::unique_ptr<TVector> CalcNormal() const;
    double CalcSlope() const;
    std::unique_ptr<TVector> CreateCopy() const;
    void CopyFrom(const TVector& v);
    double DotProduct(const TVector& v) const;
    // A line from (px, py) along the vector in the current colour; drawLast 0 leaves out its end pixel.
    void Draw(double px, double py, int drawLast) const;
    void Multiply(double factor);
    // To length 1; the zero vector stays as it is.
    void Normalise();
    // Reflected off a surface that runs along s.
    void Rebound(const TVector& s);
    void Reverse();
    void Rotate(double degrees);
    void Scale(double factor);
    void SubtractVector(const TVector& v);
};

class TAccuratePoint {
  public:
    float X = 0.0f, Y = 0.0f;
    void Set(float x, float y);
};

// A one-pixel line from (x1, y1) to (x2, y2) in the drawing state's colour; with drawLast 0
// the end pixel is left out, so that lines joined end to start cover each pixel once.
void DrawPlaneLine(double x1, double y1, double x2, double y2, int drawLast);
