#pragma once
#include "app/Color.h"

// A filled circle in a colour.
class TCircle {
  public:
    virtual ~TCircle() = default;

    TColorPtr Color;
    float r = 0, x = 0, y = 0;

    static std::shared_ptr<TCircle> Create(int x, int y, int radius, TColorPtr color);
    void Draw() const;
};
