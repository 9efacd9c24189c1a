#pragma once
// One picture of a slide show: it enters, holds and leaves through up to three
// effects (a missing one is skipped), scrolling and zooming as they say; during a
// cross-fade the slide before it shows beneath it. Owners may take over its motion
// and draw over it through two callbacks.
#include <functional>
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "toolkit/TransitionEffect.h"

class TSlide;
using TSlidePtr = std::shared_ptr<TSlide>;

class TSlide {
  public:
    std::string name;
    TGameImagePtr Image;
    TTransitionEffectPtr InEffect, HoldEffect, OutEffect, CurrentEffect;
    float Counter = 0.0f; // ticks into the current effect
    float x = 0.0f, y = 0.0f;
    float ox = 0.0f, oy = 0.0f;
    float scale = 1.0f;
    int Centred = 1;
    TSlidePtr LastSlide;
    // Non-zero lets the slide move this tick.
    std::function<int(TSlide&)> UserManage;
    std::function<int(TSlide&)> UserDraw;

    // An empty file name makes a slide without a picture (drawn by UserDraw, say).
    static TSlidePtr Create(const std::string& file, int flags, int centred, TTransitionEffectPtr in,
                            TTransitionEffectPtr hold, TTransitionEffectPtr out,
                            const std::string& name = "");
    void CentreCoords();
    void Kill();
    void StoreOriginalCoords();
    // One tick; 1 whenever its last effect has run its length.
    bool Manage(); // true the tick the slide's last stage ends
    void Draw();
    void DrawMask(float size) const;

  private:
    void MoveBy(const TTransitionEffect& e);
    // 0 to 1 through the current effect.
    float Progress() const;
    int Stage = 0; // of CurrentEffect: 0 in, 1 hold, 2 out
};
