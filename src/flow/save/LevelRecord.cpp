#include "flow/save/LevelRecord.h"

#include <cstddef>

#include "board/Disease.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/SaveData.h"

int LevelJustCompleted = 0;
int DiseaseJustCured = 0;

namespace {

constexpr int Cured = 3, Open = 1, Locked = 0;

bool Completed(int level) {
    return level >= 1 && level < TSaveData::MaxLevelStats &&
           SaveData.LevelStats[std::size_t(level)].Completed == 1;
}

// Cures the current disease when every one of its levels is won, and opens the next one.
void CheckDiseaseCured() {
    const int d = SaveData.CurrentDisease;
    if (d < 0 || d >= DiseaseCount || !Diseases[std::size_t(d)]) return;
    const TDisease& disease = *Diseases[std::size_t(d)];
    if (disease.LevelCount <= 0) return;
    for (int i = 0; i < disease.LevelCount; ++i) {
        const auto& level = disease.Levels[std::size_t(i)];
        if (!level || !Completed(level->Number)) return;
    }
    SaveData.DiseasesUnlocked[std::size_t(d)] = Cured;
    DiseaseJustCured = 1;
    if (d < DiseaseCount - 1) {
        int& next = SaveData.DiseasesUnlocked[std::size_t(d) + 1];
        if (next == Locked) next = Open;
        SaveData.CalendarDateTarget = GetDestinationDay(SaveData.CalendarDateCurrent);
    }
}

bool EveryDiseaseCured() {
    if (DiseaseCount <= 0) return false;
    for (int d = 0; d < DiseaseCount && d < TSaveData::MaxDiseases; ++d)
        if (SaveData.DiseasesUnlocked[std::size_t(d)] != Cured) return false;
    return true;
}

} // namespace

TLevelWinRecord RecordWonLevel(const TLevelWin& win, const std::string& name, bool testing) {
    TLevelWinRecord record;
    LevelJustCompleted = 0;
    DiseaseJustCured = 0;
    // The level's record is kept by level number, its best score from entry 0 for level 1.
    const int level = win.Level;
    if (testing || level < 1 || level >= TSaveData::MaxLevelStats || level > int(BestScores.size()))
        return record;
    TLevelStats& stats = SaveData.LevelStats[std::size_t(level)];
    const bool replaying = stats.Completed == 1;
    if (!replaying) SaveData.TotalCash += win.Cash;

    TBestScore& best = BestScores[std::size_t(level - 1)];
    record.Previous = {best.Score, best.ScoreName, best.TimeTaken, best.TimeName};
    if (win.Score > best.Score) {
        record.BestScoreChanged = true;
        best.Score = win.Score;
        best.ScoreName = name;
    }
    if (best.TimeTaken == 0 || win.TimeTakenMs < best.TimeTaken) {
        record.BestTimeChanged = true;
        best.TimeTaken = win.TimeTakenMs;
        best.TimeName = name;
    }
    if (replaying) return record;

    stats.Completed = 1;
    stats.TimeTaken = win.TimeTakenMs / 1000;
    stats.Score = win.Score;
    stats.Cash = win.Cash;
    CheckDiseaseCured();
    record.GameFinished = EveryDiseaseCured();
    LevelJustCompleted = 1;
    return record;
}
