#include "toolkit/ParticleList.h"

#include "app/Game.h"
#include "platform/Collision.h"

TParticleList::~TParticleList() {
    for (auto& p : items_)
        if (p) p->Particles = nullptr;
}

template <class F> void TParticleList::Walk(F&& f) {
    ++walking_;
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        TParticlePtr p = *it; // a strong copy: callbacks may blank the entry
        if (p) f(p);
    }
    if (--walking_ == 0 && dirty_) Sweep();
}

void TParticleList::Sweep() {
    items_.remove(nullptr);
    dirty_ = false;
}

TParticlePtr TParticleList::AddNew(int x, int y, const TGameImagePtr& image, float dx, float dy,
                                   float ygravity, float fadeMs, int lightBlend, int rotate,
                                   float rotationSpeed, float scale, float scaleSpeed, float lifeMs,
                                   int addFirst) {
    auto p = TParticle::CreateSpecial(image, float(x), float(y), dx, dy, ygravity, fadeMs, lightBlend, rotate,
                                      rotationSpeed, scale, scaleSpeed, lifeMs);
    Insert(p, addFirst);
    return p;
}

void TParticleList::Insert(const TParticlePtr& p, int addFirst) {
    if (!p) return;
    if (p->Particles && p->Particles != this) p->Particles->Remove(p.get());
    p->Particles = this;
    if (addFirst)
        items_.push_front(p);
    else
        items_.push_back(p);
}

bool TParticleList::Remove(TParticle* p) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->get() == p) {
            if (p->Particles == this) p->Particles = nullptr;
            if (walking_ > 0) {
                it->reset();
                dirty_ = true;
            } else {
                items_.erase(it);
            }
            return true;
        }
    }
    return false;
}

void TParticleList::Clear() {
    for (auto& p : items_) {
        if (p && p->Particles == this) p->Particles = nullptr;
        p.reset();
    }
    if (walking_ > 0)
        dirty_ = true;
    else
        items_.clear();
}

int TParticleList::Draw() {
    Walk([](const TParticlePtr& p) { p->Draw(); });
    return 0;
}

int TParticleList::Move() {
    Walk([](const TParticlePtr& p) { p->Move(); });
    return 0;
}

int TParticleList::Animate() {
    Walk([](const TParticlePtr& p) {
        if (p->DelayCounter == 0.0f) p->ManageAnim();
    });
    return 0;
}

int TParticleList::Manage() {
    Walk([](const TParticlePtr& p) {
        p->Move();
        if (p->Killed()) return;
        if (p->DelayCounter == 0.0f) {
            int ended = p->ManageAnim();
            if (ended && p->KillAfterAnim == 1) p->Kill();
        }
    });
    return 0;
}

int TParticleList::FadeAll(int ms) {
    float t = Game.CalcAnimLength(ms);
    Walk([t](const TParticlePtr& p) {
        p->FadeLength = p->FadeCounter = t;
        p->UseAlpha = 1;
    });
    return 0;
}

int TParticleList::SetUseAlpha(int flag) {
    Walk([flag](const TParticlePtr& p) { p->UseAlpha = flag; });
    return 0;
}

int TParticleList::SetBaseScale(float sx, float sy) {
    Walk([sx, sy](const TParticlePtr& p) {
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
    });
    return 0;
}

int TParticleList::EnableUpdateOriginalCoords() {
    Walk([](const TParticlePtr& p) {
        if (p->UpdateOriginalCoords != 1) {
            p->StoreOriginalCoords();
            p->UpdateOriginalCoords = 1;
        }
    });
    return 0;
}

int TParticleList::ScaleCoords() {
    Walk([](const TParticlePtr& p) { p->ScaleOriginalCoords(); });
    return 0;
}

int TParticleList::AddOffsets(float px, float py) {
    Walk([px, py](const TParticlePtr& p) {
        p->x += px;
        p->y += py;
    });
    return 0;
}

int TParticleList::ProcessScale(float sx, float sy, float px, float py) {
    Walk([=](const TParticlePtr& p) {
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
        p->x = sx * p->ox + px;
        p->y = sy * p->oy + py;
    });
    return 0;
}

int TParticleList::Collide(plat::CollisionLayers& layers) {
    int index = 0;
    Walk([&](const TParticlePtr& p) {
        if (p->image && p->image->image)
            layers.store(p->image->image, 0, float(int(p->x)), float(int(p->y)), 1u, index);
        ++index;
    });
    return 0;
}

int TParticleList::Count() const {
    int n = 0;
    for (auto& p : items_)
        if (p) ++n;
    return n;
}

TParticlePtr TParticleList::At(int index) const {
    int i = 0;
    for (auto& p : items_) {
        if (!p) continue;
        if (i == index) return p;
        ++i;
    }
    return nullptr;
}
