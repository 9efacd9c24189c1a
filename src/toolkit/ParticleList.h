#pragma once
#include <list>
#include <memory>

#include "toolkit/Particle.h"

namespace plat {
class CollisionLayers;
}

// A drawing layer of particles. Walks over the list stay valid while callbacks
// kill particles: a removed entry is only blanked during a walk and swept after it.
class TParticleList {
  public:
    ~TParticleList();

    TParticlePtr AddNew(int x, int y, const TGameImagePtr& image, float dx, float dy, float ygravity,
                        float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                        float scaleSpeed, float lifeMs, int addFirst);
    // Inserts a particle made elsewhere (its Particles becomes this list).
    void Insert(const TParticlePtr& p, int addFirst);
    // Takes the particle out; false when it was not in this list.
    bool Remove(TParticle* p);
    void Clear(); // removes every particle without killing it

    int Draw();
    int Move();
    int Animate();
    int Manage();
    int FadeAll(int ms);
    int SetUseAlpha(int flag);
    int SetBaseScale(float sx, float sy);
    int EnableUpdateOriginalCoords();
    int ScaleCoords();
    int AddOffsets(float px, float py);
    int ProcessScale(float sx, float sy, float px, float py);
    // Stores every particle's frame 0 in collision layer 1, tagged with its place in the list.
    int Collide(plat::CollisionLayers& layers);

    int Count() const;
    TParticlePtr At(int index) const; // in list order, null outside

  private:
    template <class F> void Walk(F&& f);
    void Sweep();
    std::list<TParticlePtr> items_;
    int walking_ = 0;
    bool dirty_ = false;
};
