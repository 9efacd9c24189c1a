#pragma once
// A sprite that takes itself out of its list once it has left the screen.
#include <memory>

#include "platform/Collision.h"
#include "toolkit/Sprite.h"
#include "toolkit/SpriteList.h"

class TGameObjectList;

class TGameObject : public TSprite {
  public:
    TGameObjectList* GameObjects = nullptr;

    static std::shared_ptr<TGameObject> Create(const TGameImagePtr& image, float x, float y);
    void Kill() override;
    // Moves; off the screen it kills itself.
    int Move() override;
};

class TGameObjectList : public TSpriteList<TGameObject> {
  public:
    std::shared_ptr<TGameObject> AddNew(int x, int y, const TGameImagePtr& image);
    void Draw();
    void Move();
    // Each object's picture at its place (whole pixels) into layer 1, tagged with its place in the list.
    void Collide(plat::CollisionLayers& layers);
    // Every object leaves the list.
    void Kill();
};
