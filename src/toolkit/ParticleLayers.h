#pragma once
#include <memory>

#include "toolkit/ParticleList.h"

// The eight particle drawing layers. 0 large rings under bursts; 1 gunk splashes
// drawn by the board under its pieces; 2 most effects; 3 bolts, leeches, bursts
// and tools; 4 fireball trails; 5 fireballs; 6 score popups; 7 big texts.
extern std::shared_ptr<TParticleList> ParticleLayer0, ParticleLayer1, ParticleLayer2, ParticleLayer3,
    ParticleLayer4, ParticleLayer5, ParticleLayer6, ParticleLayer7;

// Made by the main program at start-up; each creation replaces the old layers.
void CreateParticleLayers();
void KillParticleLayers();
// Layer n (0..7), or null outside.
TParticleList* ParticleLayer(int n);
