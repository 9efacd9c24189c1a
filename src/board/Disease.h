#pragma once
#include <array>
#include <memory>
#include <string>

#include <vector>

#include "app/ErrorReport.h"
#include "board/Level.h"

// One line of the disease catalogue.
struct TCatalogueEntry {
    std::string Name;
    int Cash = 0;
    bool EndsAilment = false; // the flag "Y"
};
// One level of a disease file, with its hot spot already scaled to the screen.
struct TLevelEntry {
    std::string FileName;
    std::string DisplayName;
    int X = 0, Y = 0, W = 0, H = 0;
};

// The readers of the two files without the level tables or reports: the catalogue's lines
// (header included) and a disease file's lines. False with `error` when the file is
// empty, cut off or holds a value the game cannot use.
bool ParseDiseaseCatalogue(const std::vector<std::string>& lines, std::vector<TCatalogueEntry>& out,
                           TFileError& error);
bool ParseDiseaseFile(const std::vector<std::string>& lines, std::vector<TLevelEntry>& out,
                      TFileError& error);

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
    // level tables; false when a file is missing or holds a fault.
    bool Read(const std::string& name);
    // Reads the catalogue "Data/levels/All Diseases.csv" and every disease in it; false as Read.
    static bool ReadAllDiseases();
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
