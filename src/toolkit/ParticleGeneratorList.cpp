/*
 * Creates generators that emit their first particle inside Add, then advances the rest of their
 * output together.
 */
#include "toolkit/ParticleGeneratorList.h"

std::shared_ptr<TParticleGenerator>
TParticleGeneratorList::Add(float x, float y, int quantity, float intervalMs,
                            std::function<void(TParticleGenerator&)> make) {
    auto g = TParticleGenerator::Create(x, y, quantity, intervalMs, std::move(make), 0, 0, 1);
    // A quantity of 1 is already spent by then, so that generator is returned but not listed.
    if (g->Qty > 0) items_.push_back(g);
    return g;
}

void TParticleGeneratorList::Manage() {
    for (auto it = items_.begin(); it != items_.end();) {
        if ((*it)->Manage())
            it = items_.erase(it);
        else
            ++it;
    }
}
