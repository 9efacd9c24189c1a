#pragma once
// Level play's view of the current player: the level and the play mode come from the
// profile and its save data, a won level is recorded there and adds to the player's
// lifetime totals.
// Without a current player the plain progress serves (the developer entry, tests).
#include "board/Powerup.h"
#include "play/PlayProgress.h"
#include "play/PlayerDisplay.h"

class TSavedProgress : public IPlayProgress {
  public:
    int CurrentLevel() const override;
    void SetCurrentLevel(int level) override;
    bool TestingLevel() const override;
    int Timer() const override;
    bool ShowHint(int hint, bool save) override;
    TScreen* ScreenAfterLevel() override;
    TScreen* TitleScreen() override;
    // The win goes into the current player's save data and the best scores under the
    // player's name; the player's file is not written after a test play, which must not
    // keep what the editor gave it.
    TLevelWinRecord RecordLevelWin(const TLevelWin& win) override;
    void SaveLevelResult() override;
    std::string FormatMoney(int amount) const override;
    TScreen* OptionsScreen() override;
    void SaveProfile() override;
    void LogLevelEvent(TLevelLogEvent event) override;
};

class TSavedTotals : public IPlayerTotals {
  public:
    void AddLevelTotals(int magicFreed, int kills, double timeTakenTicks) override;
};

// The power-ups the current player owns, their levels and charges, in the save data
// (without a current player, the plain store).
class TSavedPowerups : public IPowerupStore {
  public:
    bool IsUnlocked(int slot) const override;
    int LevelOf(int slot) const override;
    int ChargeOf(int slot) const override;
    void SetCharge(int slot, int charge) override;
    bool IsNew(int slot) const override;
    void ClearNew(int slot) override;
};

// Installs them for level play; Remove puts the plain ones back.
void InstallSavedProgress();
void RemoveSavedProgress();
