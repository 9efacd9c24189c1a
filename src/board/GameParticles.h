#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/GameImage.h"

// One picture of the particle table: a single image or a strip, with the strip's
// frame count and the length of one run.
class TParticleData {
  public:
    virtual ~TParticleData() = default;

    int AnimLength = 0; // ms
    int Frames = 0;     // 0 for a single picture
    TGameImagePtr Image;

    static std::unique_ptr<TParticleData> Create(const TGameImagePtr& image, int frames, int animLength);
    int Kill();
};

// The pictures particle effects ask for by number, read from "Particles/particles.txt".
class TGameParticles {
  public:
    static constexpr int MAX_IMAGES = 100;

    virtual ~TGameParticles() = default;

    std::array<std::unique_ptr<TParticleData>, MAX_IMAGES> Data;
    int Count = 0;

    static std::unique_ptr<TGameParticles> Create(const std::string& path);
    int Load(const std::string& path);
    int Clear();
    // The entry, or null when the number is outside the table or not in the file.
    TParticleData* Get(int index) const;
    TGameImagePtr Image(int index) const;
};

// The game's particle table, filled while the resources load.
extern TGameParticles GameParticles;
