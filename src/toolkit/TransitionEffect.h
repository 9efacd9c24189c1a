#pragma once
// How a slide of a slide show enters, holds or leaves: plain, fading in from black,
// fading out to black, or cross-fading from the slide before, each of them scrolling
// and zooming the slide by its speeds, optionally behind a growing or shrinking mask.
#include <memory>

#include "app/GameImage.h"

class TTransitionEffect;
using TTransitionEffectPtr = std::shared_ptr<TTransitionEffect>;

constexpr int EFFECT_PLAIN = 0, EFFECT_FADE_IN = 1, EFFECT_FADE_OUT = 2, EFFECT_CROSS_FADE = 3;

class TTransitionEffect {
  public:
    int EffectType = EFFECT_PLAIN;
    int Length = 0;                                 // ticks
    float ScrollSpeedX = 0.0f, ScrollSpeedY = 0.0f; // pixels per tick
    float ZoomSpeed = 0.0f;                         // scale per tick
    TGameImagePtr MaskImage;
    float MaskStartSize = 1.0f, MaskEndSize = 1.0f;
    bool MaskAndFade = false; // a fade with a mask also dims the screen

    static TTransitionEffectPtr Create(int type, int ms);
    // The same effect again; the mask picture is shared.
    TTransitionEffectPtr CreateCopy() const;
};
