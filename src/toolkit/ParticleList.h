#pragma once
#include <memory>
#include <vector>

#include "toolkit/Particle.h"

namespace plat {
class CollisionLayers;
}

// A drawing layer of particles. Walks over the list stay valid while callbacks
// kill particles: a removed entry is only emptied, and empties are dropped once no walk
// runs and they outnumber the particles. Counting, taking a particle out and reading by
// index in order search nothing, and a walk reads the entries from one array: a busy
// board moves, kills and counts particles by the hundred every tick.
class TParticleList {
  public:
    ~TParticleList();

    TParticlePtr AddNew(int x, int y, const TGameImagePtr& image, const TParticleOptions& options = {});
    // Inserts a particle made elsewhere (its Particles becomes this list).
    void Insert(const TParticlePtr& p, int addFirst);
    // Takes the particle out; false when it was not in this list.
    bool Remove(TParticle* p);
    void Clear(); // removes every particle without killing it

    void Draw();
    void Move();
    void Animate();
    int Manage();
    void FadeAll(int ms);
    void SetUseAlpha(int flag);
    void SetBaseScale(float sx, float sy);
    void EnableUpdateOriginalCoords();
    void ScaleCoords();
    void AddOffsets(float px, float py);
    void ProcessScale(float sx, float sy, float px, float py);
    // Stores every particle's frame 0 in collision layer 1, tagged with its place in the list.
    void Collide(plat::CollisionLayers& layers);

    int Count() const { return count_; }
    // In list order, null outside; stepping through the indices in order reads each entry once.
    TParticlePtr At(int index) const;

  private:
    template <class F> void Walk(F&& f);
    void Changed() { cursorIndex_ = -1; }
    void CompactIfSparse();
    std::size_t Size() const { return front_.size() + back_.size(); }
    const TParticlePtr& EntryAt(std::size_t pos) const {
        return pos < front_.size() ? front_[front_.size() - 1 - pos] : back_[pos - front_.size()];
    }
    // The drawing order is front_ from its end to its start, then back_ from its start on; a
    // particle added first goes to the end of front_, so no entry ever moves during a walk.
    std::vector<TParticlePtr> front_, back_;
    int count_ = 0; // live particles
    int empty_ = 0; // emptied entries not yet dropped
    int walking_ = 0;
    // Where the last At stopped (its index and its entry), so that the next index on is near.
    mutable int cursorIndex_ = -1;
    mutable std::size_t cursorPos_ = 0;
};
