/*
 * Moves sprites and takes them out of their list once they are out of bounds. The list's Move and
 * Kill can therefore remove entries during a Walk, and both rely on Walk allowing that.
 */
#include "toolkit/GameObject.h"

std::shared_ptr<TGameObject> TGameObject::Create(const TGameImagePtr& img, float px, float py) {
    auto o = std::make_shared<TGameObject>();
    o->SetImage(img);
    o->SetPosition(px, py);
    return o;
}

void TGameObject::Kill() {
    if (GameObjects) GameObjects->Remove(this);
    GameObjects = nullptr;
}

int TGameObject::Move() {
    TSprite::Move();
    if (OutOfBounds()) Kill();
    return 0;
}

std::shared_ptr<TGameObject> TGameObjectList::AddNew(int px, int py, const TGameImagePtr& img) {
    auto o = TGameObject::Create(img, float(px), float(py));
    o->GameObjects = this;
    return Append(o);
}

void TGameObjectList::Draw() {
    Walk([](TGameObject& o) { o.Draw(); });
}

void TGameObjectList::Move() {
    Walk([](TGameObject& o) { o.Move(); });
}

void TGameObjectList::Collide(plat::CollisionLayers& layers) {
    int index = 0;
    Walk([&](TGameObject& o) {
        // Coordinates are cut toward zero, so 12.7 is stored as 12.
        if (o.image && o.image->image)
            layers.store(o.image->image, 0, float(int(o.x)), float(int(o.y)), 1u, index);
        // Objects without a picture are counted too, which keeps each tag equal to the object's
        // place in the walk.
        ++index;
    });
}

void TGameObjectList::Kill() {
    Walk([](TGameObject& o) { o.Kill(); });
}
