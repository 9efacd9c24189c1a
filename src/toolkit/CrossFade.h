#pragma once
// Fades one picture in over another: the second rises from transparent to opaque over
// the first in the given time, and stays opaque.
#include <memory>

#include "app/GameImage.h"
#include "toolkit/Animation.h"

class TCrossFade {
  public:
    TGameImagePtr Image1, Image2;
    float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f;
    TAnimationPtr Anim;

    static std::unique_ptr<TCrossFade> Create(TGameImagePtr image1, TGameImagePtr image2, int ms);
    void Draw();
    void Init(TGameImagePtr image1, TGameImagePtr image2, int ms);
    int Manage();
    void SetImage1Coords(float x, float y);
    void SetImage2Coords(float x, float y);
};
