/*
 * Answers level play's questions about progress, lifetime totals and power-ups from the current
 * player's profile and the global save data, and falls back to the plain stores when there is no
 * current player. The three classes keep no data of their own: whoever needs the profile asks
 * CurrentProfile() again in that call, so a change of player takes effect at the next call. Level
 * play reaches them through the pointers that InstallSavedProgress hands out.
 */
#include "flow/save/SavedProgress.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/Game.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/LevelRecord.h"
#include "flow/save/LogEvents.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "toolkit/Profile.h"

namespace {
TSavedProgress savedProgress;
TSavedTotals savedTotals;
TSavedPowerups savedPowerups;

// Must pass before a slot indexes a save array: cast to size_t, a slot of -1 would become a huge
// index.
bool SlotInRange(int slot) {
    return slot >= 0 && slot < TSaveData::PowerupCount;
}
} // namespace

int TSavedProgress::CurrentLevel() const {
    return CurrentProfile() ? CurrentProfile()->CurrentLevel : PlainPlayProgress().CurrentLevel();
}

void TSavedProgress::SetCurrentLevel(int level) {
    if (CurrentProfile()) CurrentProfile()->CurrentLevel = level;
    // Written with or without a profile, so the plain progress holds the same level if the player
    // goes away.
    PlainPlayProgress().SetCurrentLevel(level);
}

bool TSavedProgress::TestingLevel() const {
    return PlainPlayProgress().TestingLevel();
}

int TSavedProgress::Timer() const {
    return CurrentProfile() ? SaveData.Timer : PlainPlayProgress().Timer();
}

bool TSavedProgress::ShowHint(int hint, bool save) {
    return CurrentProfile() ? CurrentProfile()->ShowHint(hint, save)
                            : PlainPlayProgress().ShowHint(hint, save);
}

TScreen* TSavedProgress::ScreenAfterLevel() {
    return PlainPlayProgress().ScreenAfterLevel();
}

TScreen* TSavedProgress::TitleScreen() {
    return PlainPlayProgress().TitleScreen();
}

TLevelWinRecord TSavedProgress::RecordLevelWin(const TLevelWin& win) {
    if (!CurrentProfile()) return PlainPlayProgress().RecordLevelWin(win);
    return RecordWonLevel(win, CurrentProfile()->Name, TestingLevel() != 0);
}

// After a test play the profile's Save is skipped, but the best scores are still written. The
// completion event is logged on either path.
void TSavedProgress::SaveLevelResult() {
    if (CurrentProfile()) {
        if (!TestingLevel()) CurrentProfile()->Save();
        TBestLevelScores::Save();
    } else {
        PlainPlayProgress().SaveLevelResult();
    }
    LogEvent(TLogAction::LevelComplete);
}

std::string TSavedProgress::FormatMoney(int amount) const {
    // The leading :: is needed: inside the class the plain name finds this member, which takes an
    // int, not the text.
    return ::FormatMoney(std::to_string(amount));
}

TScreen* TSavedProgress::OptionsScreen() {
    return PlainPlayProgress().OptionsScreen();
}

void TSavedProgress::SaveProfile() {
    SaveCurrentProfile();
}

void TSavedProgress::LogLevelEvent(TLevelLogEvent event) {
    switch (event) {
    case TLevelLogEvent::TimeUp:
        LogEvent(TLogAction::TimeUp);
        return;
    case TLevelLogEvent::LevelAborted:
        LogEvent(TLogAction::LevelAborted);
        return;
    case TLevelLogEvent::NoMoreMoves:
        LogEvent(TLogAction::NoMoreMoves);
        return;
    }
}

void TSavedTotals::AddLevelTotals(int magicFreed, int kills, double timeTakenTicks) {
    SaveData.AddMagicFreed(magicFreed);
    if (!CurrentProfile()) return;
    TProfile& profile = *CurrentProfile();
    // Summed in long long so that the int cannot overflow: INT_MAX - 2 kills plus 5 stays at
    // INT_MAX, and a sum below zero becomes 0.
    profile.Kills = int(std::clamp<long long>((long long)profile.Kills + kills, 0, INT_MAX));
    // A single NaN or infinity added here would spoil the running total for good.
    if (std::isfinite(timeTakenTicks) && timeTakenTicks > 0.0) profile.TimeTaken += timeTakenTicks;
}

bool TSavedPowerups::IsUnlocked(int slot) const {
    if (!CurrentProfile()) return PowerupSave.IsUnlocked(slot);
    return SlotInRange(slot) && SaveData.PowerupUnlocked[std::size_t(slot)] != 0;
}

int TSavedPowerups::LevelOf(int slot) const {
    if (!CurrentProfile()) return PowerupSave.LevelOf(slot);
    return SlotInRange(slot) ? SaveData.PowerupLevels[std::size_t(slot)] : 0;
}

int TSavedPowerups::ChargeOf(int slot) const {
    if (!CurrentProfile()) return PowerupSave.ChargeOf(slot);
    return SlotInRange(slot) ? SaveData.PowerupCharges[std::size_t(slot)] : 0;
}

void TSavedPowerups::SetCharge(int slot, int charge) {
    if (!CurrentProfile()) {
        PowerupSave.SetCharge(slot, charge);
        return;
    }
    if (SlotInRange(slot)) SaveData.PowerupCharges[std::size_t(slot)] = charge;
}

bool TSavedPowerups::IsNew(int slot) const {
    if (!CurrentProfile()) return PowerupSave.IsNew(slot);
    // Only the exact value 1 counts as new, while IsUnlocked accepts any nonzero value.
    return SlotInRange(slot) && SaveData.NewPowerup[std::size_t(slot)] == 1;
}

void TSavedPowerups::ClearNew(int slot) {
    if (!CurrentProfile()) {
        PowerupSave.ClearNew(slot);
        return;
    }
    if (SlotInRange(slot)) SaveData.NewPowerup[std::size_t(slot)] = 0;
}

void InstallSavedProgress() {
    // The setters get addresses of file-level objects, which live until the program exits.
    SetPlayProgress(&savedProgress);
    SetPlayerTotals(&savedTotals);
    SetPowerupStore(&savedPowerups);
}

void RemoveSavedProgress() {
    SetPlayProgress(nullptr);
    SetPlayerTotals(nullptr);
    SetPowerupStore(nullptr);
}
