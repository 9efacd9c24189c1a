/*
 * Keeps particles in two arrays that together form one drawing order, and runs the per-tick and
 * bulk operations over them. Insert and Remove keep each particle's note of its list, array and
 * index in step with the arrays, so taking one out needs no search. Drawing, moving and the bulk
 * setters pass a callback to Walk, and compaction waits until the outermost walk has ended, so
 * callbacks may insert, remove or clear meanwhile. Insert, Remove, Clear and compaction also drop
 * the cursor that At resumes from.
 */
#include "toolkit/ParticleList.h"

#include "app/Game.h"
#include "platform/Collision.h"

// Particles can outlive the list through other shared pointers, so their links back to it are cut
// here.
TParticleList::~TParticleList() {
    for (auto* v : {&front_, &back_})
        for (auto& p : *v) {
            if (!p) continue;
            p->Particles = nullptr;
            p->entryList_ = nullptr;
        }
}

template <class F> void TParticleList::Walk(F&& f) {
    // A depth rather than a flag, since a callback may start a walk of its own.
    ++walking_;
    // Particles added first during the walk are not reached; particles added last are.
    for (std::size_t j = front_.size(); j-- > 0;) {
        TParticlePtr p = front_[j]; // a strong copy: callbacks may empty the entry
        if (p) f(p);
    }
    for (std::size_t j = 0; j < back_.size(); ++j) {
        TParticlePtr p = back_[j];
        if (p) f(p);
    }
    --walking_;
    CompactIfSparse();
}

void TParticleList::CompactIfSparse() {
    // With 10 live particles, 10 empties stay and the 11th triggers compaction.
    if (walking_ > 0 || empty_ <= count_) return;
    for (auto* v : {&front_, &back_}) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < v->size(); ++r) {
            if (!(*v)[r]) continue;
            // The survivors keep their order and learn their new index, which Remove relies on: in
            // [A, empty, B], B goes from 2 to 1.
            if (w != r) {
                (*v)[w] = std::move((*v)[r]);
                (*v)[w]->entryIndex_ = w;
            }
            ++w;
        }
        v->resize(w);
    }
    empty_ = 0;
    Changed();
}

TParticlePtr TParticleList::AddNew(int x, int y, const TGameImagePtr& image,
                                   const TParticleOptions& options) {
    auto p = TParticle::CreateSpecial(image, float(x), float(y), options);
    Insert(p, int(options.AddFirst));
    return p;
}

void TParticleList::Insert(const TParticlePtr& p, int addFirst) {
    if (!p) return;
    if (p->Particles && p->Particles != this) p->Particles->Remove(p.get());
    // Already here: it moves, as it would from another list.
    if (p->entryList_ == this) Remove(p.get());
    p->Particles = this;
    p->entryList_ = this;
    p->entryFront_ = addFirst != 0;
    // Both arrays grow at the end: with A in front_, adding B first gives [A, B], which is drawn
    // B, then A.
    std::vector<TParticlePtr>& v = addFirst ? front_ : back_;
    p->entryIndex_ = v.size();
    v.push_back(p);
    ++count_;
    Changed();
}

bool TParticleList::Remove(TParticle* p) {
    if (!p || p->entryList_ != this) return false;
    TParticlePtr& entry = (p->entryFront_ ? front_ : back_)[p->entryIndex_];
    if (p->Particles == this) p->Particles = nullptr;
    p->entryList_ = nullptr;
    --count_;
    ++empty_;
    Changed();
    entry.reset(); // may hold the last reference: p is not touched after this
    CompactIfSparse();
    return true;
}

void TParticleList::Clear() {
    // Emptied in place: a walk running now goes on over the same entries.
    for (auto* v : {&front_, &back_})
        for (auto& p : *v) {
            if (!p) continue;
            if (p->Particles == this) p->Particles = nullptr;
            p->entryList_ = nullptr;
            p.reset();
            ++empty_;
        }
    count_ = 0;
    Changed();
    CompactIfSparse();
}

void TParticleList::Draw() {
    Walk([](const TParticlePtr& p) { p->Draw(); });
}

void TParticleList::Move() {
    Walk([](const TParticlePtr& p) { p->Move(); });
}

void TParticleList::Animate() {
    Walk([](const TParticlePtr& p) {
        if (p->DelayCounter == 0.0f) p->ManageAnim();
    });
}

int TParticleList::Manage() {
    Walk([](const TParticlePtr& p) {
        p->Move();
        // Move may have killed the particle, and then its animation is not run on.
        if (p->Killed()) return;
        if (p->DelayCounter == 0.0f) {
            int ended = p->ManageAnim();
            if (ended && p->KillAfterAnim) p->Kill();
        }
    });
    return 0;
}

void TParticleList::FadeAll(int ms) {
    float t = Game.CalcAnimLength(ms);
    Walk([t](const TParticlePtr& p) {
        p->FadeLength = p->FadeCounter = t;
        p->UseAlpha = true;
    });
}

void TParticleList::SetUseAlpha(int flag) {
    Walk([flag](const TParticlePtr& p) { p->UseAlpha = flag; });
}

void TParticleList::SetBaseScale(float sx, float sy) {
    Walk([sx, sy](const TParticlePtr& p) {
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
    });
}

void TParticleList::EnableUpdateOriginalCoords() {
    Walk([](const TParticlePtr& p) {
        // Particles that already track their originals are skipped, so a second call does not
        // overwrite them.
        if (!p->UpdateOriginalCoords) {
            p->StoreOriginalCoords();
            p->UpdateOriginalCoords = true;
        }
    });
}

void TParticleList::ScaleCoords() {
    Walk([](const TParticlePtr& p) { p->ScaleOriginalCoords(); });
}

void TParticleList::AddOffsets(float px, float py) {
    Walk([px, py](const TParticlePtr& p) {
        p->x += px;
        p->y += py;
    });
}

void TParticleList::ProcessScale(float sx, float sy, float px, float py) {
    Walk([=](const TParticlePtr& p) {
        p->BaseScaleX = sx;
        p->BaseScaleY = sy;
        // Computed from the stored originals, so repeated calls do not add up: ox 100, sx 0.5 and
        // px 20 give 70 each time.
        p->x = sx * p->ox + px;
        p->y = sy * p->oy + py;
    });
}

void TParticleList::Collide(plat::CollisionLayers& layers) {
    int index = 0;
    Walk([&](const TParticlePtr& p) {
        if (p->image && p->image->image)
            layers.store(p->image->image, 0, float(int(p->x)), float(int(p->y)), 1u, index);
        // Particles without an image count too, so the tag matches the index At takes.
        ++index;
    });
}

TParticlePtr TParticleList::At(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    int i = 0;
    std::size_t pos = 0;
    // After At(5), At(6) resumes at the entry of 5, while At(3) starts from the front again.
    if (cursorIndex_ >= 0 && cursorIndex_ <= index) {
        i = cursorIndex_;
        pos = cursorPos_;
    }
    for (; pos < Size(); ++pos) {
        const TParticlePtr& p = EntryAt(pos);
        if (!p) continue;
        if (i == index) {
            cursorIndex_ = i;
            cursorPos_ = pos;
            return p;
        }
        ++i;
    }
    return nullptr;
}
