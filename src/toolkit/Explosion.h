#pragma once
// A sprite that plays its frames once and then takes itself out of its list.
#include <memory>

#include "toolkit/Sprite.h"
#include "toolkit/SpriteList.h"

class TExplosionList;

class TExplosion : public TSprite {
  public:
    TExplosionList* Explosions = nullptr; // the list that holds it

    static std::shared_ptr<TExplosion> Create(const TGameImagePtr& image, float x, float y);
    // Leaves its list; an attached sprite is left alone.
    void Kill() override;
    int Move() override;
    // `frames` frames over `ms`; the other animation fields keep their values.
    void StartAnim(int ms, int frames);
    // Moves, scales and turns; once its time has run out it kills itself.
    void Manage();
};

class TExplosionList : public TSpriteList<TExplosion> {
  public:
    std::shared_ptr<TExplosion> AddNew(int x, int y, const TGameImagePtr& image);
    void Draw();
    void Manage();
};
