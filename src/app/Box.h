#pragma once
#include "app/Color.h"

// A filled rectangle in a colour; without a colour it draws nothing.
class TBox {
  public:
    virtual ~TBox() = default;

    int Active = 1;
    TColorPtr Color;
    float X = 0, Y = 0, W = 0, H = 0;

    static std::shared_ptr<TBox> Create(float x, float y, float w, float h, TColorPtr color);
    void Draw() const;
    void Init(float x, float y, float w, float h, TColorPtr color);
    void Kill();
};
