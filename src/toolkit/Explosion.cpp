/*
 * Gives each sprite a limited life: AddNew records the list in it, StartAnim sets its time, and
 * Manage moves it, counts that time down and calls Kill at zero.
 */
#include "toolkit/Explosion.h"

#include "app/Game.h"

std::shared_ptr<TExplosion> TExplosion::Create(const TGameImagePtr& img, float px, float py) {
    auto e = std::make_shared<TExplosion>();
    e->SetImage(img);
    e->SetPosition(px, py);
    return e;
}

void TExplosion::Kill() {
    // The list pointer is cleared afterwards, so a later Kill does nothing here.
    if (Explosions) Explosions->Remove(this);
    Explosions = nullptr;
}

int TExplosion::Move() {
    return TSprite::Move();
}

void TExplosion::StartAnim(int ms, int frames) {
    // The cast drops any fraction of a tick: 10.8 becomes 10.
    AnimLength = int(Game.CalcAnimLength(ms));
    AnimCounter = float(AnimLength);
    FramesTotal = frames;
}

void TExplosion::Manage() {
    Move();
    ManageScale();
    ManageRotation();
    AnimCounter -= Delta;
    if (AnimCounter <= 0.0f) Kill();
}

std::shared_ptr<TExplosion> TExplosionList::AddNew(int px, int py, const TGameImagePtr& img) {
    auto e = TExplosion::Create(img, float(px), float(py));
    e->Explosions = this;
    return Append(e);
}

void TExplosionList::Draw() {
    Walk([](TExplosion& e) { e.Draw(); });
}

void TExplosionList::Manage() {
    Walk([](TExplosion& e) { e.Manage(); });
}
