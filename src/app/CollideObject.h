#pragma once

// A numbered tag stored with a picture in a collision layer, to learn which item the pointer touches.
class TCollideObject {
  public:
    virtual ~TCollideObject() = default;
    int Value = 0;
};
