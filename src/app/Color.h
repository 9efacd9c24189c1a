#pragma once
#include <memory>

// A colour with alpha that sets the drawing state; shared by reference between widgets.
class TColor {
  public:
    TColor() = default;
    TColor(int r, int g, int b, float alpha) : R(r), G(g), B(b), Alpha(alpha) {}
    virtual ~TColor() = default;

    int R = 0, G = 0, B = 0;
    float Alpha = 1.0f;

    void Apply() const;
    void ApplyNoAlpha() const;
    void Copy(const TColor& other);
    static std::shared_ptr<TColor> Create(int r, int g, int b, float alpha);
    void Get(int& r, int& g, int& b) const;
    void GetFull(int& r, int& g, int& b, float& alpha) const;
    // White at alpha 1, whatever this colour holds.
    void Restore() const;
    void Set(int r, int g, int b, float alpha);
};

using TColorPtr = std::shared_ptr<TColor>;
