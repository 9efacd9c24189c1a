#include "flow/save/LevelRecord.h"

#include <cstddef>

#include "flow/save/BestLevelScores.h"
#include "flow/save/SaveData.h"

bool LevelJustCompleted = false;
bool DiseaseJustCured = false;

TLevelWinRecord RecordWonLevel(const TLevelWin& win, const std::string& name, bool testing) {
    TLevelWinRecord record;
    LevelJustCompleted = false;
    DiseaseJustCured = false;
    // The level's record is kept by level number, its best score from entry 0 for level 1.
    const int level = win.Level;
    if (testing || level < 1 || level >= TSaveData::MaxLevelStats || level > int(BestScores.size()))
        return record;
    TLevelStats& stats = SaveData.LevelStats[std::size_t(level)];
    const bool replaying = stats.Completed == 1;
    if (!replaying) SaveData.AddCash(win.Cash);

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
    // The win that completes the disease only makes its cure due: the doctor's bill records
    // the cure, opens the next disease and pays the bonus in one save, so a game closed in
    // between still owes the cure and never pays it twice.
    const int disease = SaveData.CurrentDisease;
    DiseaseJustCured = SaveData.CureDue(disease);
    record.GameFinished = SaveData.CureEndsGame(disease);
    LevelJustCompleted = true;
    return record;
}
