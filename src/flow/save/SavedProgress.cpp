#include "flow/save/SavedProgress.h"

#include "app/Game.h"
#include "flow/save/SaveData.h"
#include "toolkit/Profile.h"

namespace {
TSavedProgress savedProgress;
TSavedTotals savedTotals;
} // namespace

int TSavedProgress::CurrentLevel() const {
    return Game.CurrentProfile ? Game.CurrentProfile->CurrentLevel : PlainPlayProgress().CurrentLevel();
}

void TSavedProgress::SetCurrentLevel(int level) {
    if (Game.CurrentProfile) Game.CurrentProfile->CurrentLevel = level;
    PlainPlayProgress().SetCurrentLevel(level);
}

int TSavedProgress::TestingLevel() const {
    return PlainPlayProgress().TestingLevel();
}

int TSavedProgress::Timer() const {
    return Game.CurrentProfile ? SaveData.Timer : PlainPlayProgress().Timer();
}

TScreen* TSavedProgress::ScreenAfterLevel() {
    return PlainPlayProgress().ScreenAfterLevel();
}

TScreen* TSavedProgress::TitleScreen() {
    return PlainPlayProgress().TitleScreen();
}

void TSavedTotals::AddLevelTotals(int magicFreed, int kills, double timeTakenTicks) {
    SaveData.TotalMagicFreed += magicFreed;
    if (!Game.CurrentProfile) return;
    Game.CurrentProfile->Kills += kills;
    Game.CurrentProfile->TimeTaken += timeTakenTicks;
}

void InstallSavedProgress() {
    SetPlayProgress(&savedProgress);
    SetPlayerTotals(&savedTotals);
}

void RemoveSavedProgress() {
    SetPlayProgress(nullptr);
    SetPlayerTotals(nullptr);
}
