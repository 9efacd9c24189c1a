#include "board/Disease.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "board/TextFields.h"
#include "platform/Files.h"

std::array<std::unique_ptr<TDisease>, TDisease::MaxDiseases> Diseases;
int DiseaseCount = 0;
std::array<std::string, TDisease::MaxLevelNames> LevelDisplayNames;
std::array<std::string, TDisease::MaxLevelNames> LevelFileNames;
std::array<int, TDisease::MaxAilments> AilmentEnd{};
int AilmentCount = 0;
int LevelsRead = 0;

namespace {

bool readChecked(const std::string& path, std::vector<std::string>& lines) {
    std::string error;
    if (!plat::readLines(plat::resolvePath(path), lines, error)) {
        ReportError("Error loading file " + path, 1);
        return false;
    }
    return true;
}

// The patient artwork is drawn larger on the screen than the rectangles were measured on.
int scaled(int value, float factor) {
    return int(std::floor(float(value) * factor + 0.5f));
}

std::string withoutExtension(const std::string& file) {
    const std::size_t dot = file.find_last_of('.');
    const std::size_t slash = file.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

} // namespace

std::unique_ptr<TDisease> TDisease::Create(const std::string& name, int cash) {
    auto disease = std::make_unique<TDisease>();
    disease->CashBonus = cash;
    if (disease->Read(name) != 0) return nullptr;
    return disease;
}

int TDisease::Read(const std::string& name) {
    const std::string path = Game.DataPrefix + "Data/levels/diseases/" + name + ".properties";
    std::vector<std::string> lines;
    if (!readChecked(path, lines)) return 1;
    Name = name;
    const auto lineAt = [&lines](std::size_t k) { return k < lines.size() ? lines[k] : std::string(); };
    for (std::size_t k = 2; k < lines.size(); k += 3) {
        if (LevelCount >= MaxLevels) {
            ReportError("Disease " + name + " contains too many levels.", 1);
            return 1;
        }
        auto level = std::make_unique<TLevel>();
        level->FileName = lineAt(k);
        if (!plat::fileExists(Game.DataPrefix + "Data/levels/layouts/" + level->FileName)) {
            ReportError("Layout \"" + level->FileName + "\" does not exist!", 1);
            return 1;
        }
        const std::string shown = lineAt(k + 1);
        level->DisplayName = shown.size() >= 2 ? shown.substr(1, shown.size() - 2) : std::string();
        const std::vector<std::string> rect = board::SplitFields(lineAt(k + 2), ' ');
        const auto field = [&rect](std::size_t i) { return i < rect.size() ? board::ParseInt(rect[i]) : 0; };
        level->X = scaled(field(0), 1.25f);
        level->Y = scaled(field(1), 1.2282958f);
        level->W = scaled(field(2), 1.25f);
        level->H = scaled(field(3), 1.2282958f);
        if (LevelsRead >= MaxLevelNames) {
            ReportError("Total Levels (" + std::to_string(MaxLevelNames) + ") exceeded!", 1);
            return 1;
        }
        level->Number = ++LevelsRead;
        LevelDisplayNames[std::size_t(level->Number - 1)] = level->DisplayName;
        LevelFileNames[std::size_t(level->Number - 1)] = withoutExtension(level->FileName);
        Levels[std::size_t(LevelCount++)] = std::move(level);
    }
    return 0;
}

int TDisease::ReadAllDiseases() {
    const std::string path = Game.DataPrefix + "Data/levels/All Diseases.csv";
    for (auto& d : Diseases)
        d.reset();
    DiseaseCount = 0;
    AilmentEnd.fill(0);
    AilmentCount = 0;
    LevelsRead = 0;
    LevelDisplayNames.fill(std::string());
    LevelFileNames.fill(std::string());
    std::vector<std::string> lines;
    if (!readChecked(path, lines)) return 1;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        if (DiseaseCount >= MaxDiseases) {
            ReportError("Total Diseases (100) exceeded!", 1);
            return 1;
        }
        std::string rest = lines[k];
        const std::string name = TakeField(rest, ",");
        const int cash = board::ParseInt(TakeField(rest, ","));
        const std::string flag = TakeField(rest, ",");
        if (flag == "Y") {
            if (AilmentCount >= MaxAilments) {
                // The ailment table has eleven entries.
                ReportError("Disease catalogue " + path + ", line " + std::to_string(k + 1) +
                                ": more than 11 diseases end an ailment",
                            1);
                return 1;
            }
            AilmentEnd[std::size_t(AilmentCount++)] = DiseaseCount;
        }
        std::unique_ptr<TDisease> disease = Create(name, cash);
        if (!disease) return 1;
        Diseases[std::size_t(DiseaseCount++)] = std::move(disease);
    }
    Game.MaxLevels = LevelsRead;
    if (Game.Debug) {
        // The debug console: the longest name is the one the HUD must fit.
        std::string longest;
        for (int i = 0; i < LevelsRead; ++i)
            if (LevelDisplayNames[std::size_t(i)].size() > longest.size())
                longest = LevelDisplayNames[std::size_t(i)];
        std::printf("Disease Count=%d\nLevel Count=%d\nLongest Display Name=%s\n", DiseaseCount, LevelsRead,
                    longest.c_str());
    }
    return 0;
}
