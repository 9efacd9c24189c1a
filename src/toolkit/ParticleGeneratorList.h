#pragma once
#include <list>
#include <memory>

#include "toolkit/ParticleGenerator.h"

// Generators advanced together; each leaves the list once it has made its last particle.
class TParticleGeneratorList {
  public:
    std::shared_ptr<TParticleGenerator> Add(float x, float y, int quantity, float intervalMs,
                                            std::function<void(TParticleGenerator&)> make);
    void Manage();
    std::size_t Count() const { return items_.size(); }

  private:
    std::list<std::shared_ptr<TParticleGenerator>> items_;
};
