#pragma once
#include <array>
#include <memory>
#include <string>

#include <vector>

#include "app/ErrorReport.h"
#include "app/GameImage.h"

// One entry line of the particle list.
struct TParticleEntry {
    int Line = 0; // in the file, from 1
    int Index = 0;
    std::string File; // relative to the list's folder
    int W = 0, H = 0, First = 0, Frames = 0, AnimLength = 0;
};
// The particle list's entries (comments skipped) from the whole file as UTF-8. False with
// `error` when a line holds an index outside the table, no picture, a picture outside the
// list's folder or a strip the pictures cannot hold.
bool ParseParticleList(const std::string& utf8, std::vector<TParticleEntry>& out, TFileError& error);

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
    // Reads the list and loads its pictures; a list that lacks one of the `required`
    // numbers is refused, as a cut-off list would leave effects without their pictures.
    int Load(const std::string& path, const std::vector<int>& required = {});
    // Queues the list's pictures, in the order Load() reads them, for decoding ahead on
    // the loading's workers. A list that cannot be read is left for Load() to report.
    static void DecodePicturesAhead(const std::string& path);
    // The numbers the game's effects ask for.
    static const std::vector<int>& UsedNumbers();
    int Clear();
    // The entry, or null when the number is outside the table or not in the file.
    TParticleData* Get(int index) const;
    TGameImagePtr Image(int index) const;
};

// The game's particle table, filled while the resources load.
extern TGameParticles GameParticles;
