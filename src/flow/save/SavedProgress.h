#pragma once
// Level play's view of the current player: the level and the play mode come from the
// profile and its save data, and a won level adds to the player's lifetime totals.
// Without a current player the plain progress serves (the developer entry, tests).
#include "play/PlayProgress.h"
#include "play/PlayerDisplay.h"

class TSavedProgress : public IPlayProgress {
  public:
    int CurrentLevel() const override;
    void SetCurrentLevel(int level) override;
    int TestingLevel() const override;
    int Timer() const override;
    TScreen* ScreenAfterLevel() override;
    TScreen* TitleScreen() override;
};

class TSavedTotals : public IPlayerTotals {
  public:
    void AddLevelTotals(int magicFreed, int kills, double timeTakenTicks) override;
};

// Installs both for level play; Remove puts the plain ones back.
void InstallSavedProgress();
void RemoveSavedProgress();
