#pragma once
#include <array>
#include <memory>
#include <string>

#include "board/Level.h"

// A series of up to seven levels that cures one stage of the patient's ailment,
// read from the disease catalogue and the disease's own file.
class TDisease {
  public:
    static constexpr int MaxLevels = 7;
    static constexpr int MaxDiseases = 100;
    static constexpr int MaxAilments = 11;
    static constexpr int MaxLevelNames = 700;

    virtual ~TDisease() = default;

    std::string Name;
    int CashBonus = 0;
    std::array<std::unique_ptr<TLevel>, MaxLevels> Levels;
    int LevelCount = 0;

    static std::unique_ptr<TDisease> Create(const std::string& name, int cash);
    // Reads "Data/levels/diseases/" + name + ".properties" into the disease and the
    // level tables.
    int Read(const std::string& name);
    // Reads the catalogue "Data/levels/All Diseases.csv" and every disease in it.
    static int ReadAllDiseases();
};

extern std::array<std::unique_ptr<TDisease>, TDisease::MaxDiseases> Diseases;
extern int DiseaseCount;
// Level n at index n - 1.
extern std::array<std::string, TDisease::MaxLevelNames> LevelDisplayNames;
extern std::array<std::string, TDisease::MaxLevelNames> LevelFileNames; // without extension
// Entry k: index in Diseases of the disease that ends ailment k.
extern std::array<int, TDisease::MaxAilments> AilmentEnd;
extern int AilmentCount;
// Levels read so far (Game.MaxLevels after reading).
extern int LevelsRead;
