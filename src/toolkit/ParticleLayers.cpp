/*
 * Keeps eight particle lists in globals and reaches them by number through one table, for
 * creating, releasing and looking up.
 */
#include "toolkit/ParticleLayers.h"

std::shared_ptr<TParticleList> ParticleLayer0, ParticleLayer1, ParticleLayer2, ParticleLayer3, ParticleLayer4,
    ParticleLayer5, ParticleLayer6, ParticleLayer7;

namespace {
// Holds the addresses of the globals, so it stays right when the lists are replaced.
std::shared_ptr<TParticleList>* const kLayers[8] = {&ParticleLayer0, &ParticleLayer1, &ParticleLayer2,
                                                    &ParticleLayer3, &ParticleLayer4, &ParticleLayer5,
                                                    &ParticleLayer6, &ParticleLayer7};
} // namespace

void CreateParticleLayers() {
    for (auto* l : kLayers)
        *l = std::make_shared<TParticleList>();
}

void KillParticleLayers() {
    for (auto* l : kLayers)
        l->reset();
}

TParticleList* ParticleLayer(int n) {
    // Gives null for a number outside 0 to 7, and also while the layers do not exist.
    return n >= 0 && n < 8 ? kLayers[n]->get() : nullptr;
}
