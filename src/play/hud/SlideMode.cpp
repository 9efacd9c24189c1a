#include "play/hud/SlideMode.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/SoundBank.h"
#include "app/SoundChannel.h"
#include "board/BoardEffects.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/LevelState.h"
#include "play/Player.h"
#include "play/hud/HUDSound.h"
#include "ui/Button.h"

namespace {

constexpr int DoneAfterMs = 250; // the "Done" button comes once the panel has dropped in
constexpr int UnFreezeMs = 500;  // the thaw sounds this long before the end
constexpr int MusicOutMs = 100, MusicInMs = 50;
constexpr float RevertPixelsPerTick = 10.0f;

TPowerup* SlidePowerup() {
    for (int i = 0; i < powerup::Count; ++i)
        if (PowerupSlotToType[std::size_t(i)] == powerup::SlideMode) return PowerupInSlot(i);
    return nullptr;
}

void ClearDrag() {
    Grid.DragMode = 0;
    Grid.DragModeOriginalX = Grid.DragModeOriginalY = 0;
    Grid.DragModeX = Grid.DragModeY = 0;
    Grid.DragTotalX = Grid.DragTotalY = 0.0f;
    Grid.DragDirection = 0;
}

// A drag being taken back slides its row or column toward where it started.
void RevertDrag() {
    const bool row = Grid.DragReverting == 1;
    float& total = row ? Grid.DragTotalX : Grid.DragTotalY;
    const float step = std::min(std::trunc(Delta * RevertPixelsPerTick), std::abs(total));
    const float move = total > 0.0f ? -step : step;
    const int line = row ? Grid.ScreenYToGridRow(float(Grid.DragModeOriginalY))
                         : Grid.ScreenXToGridColumn(float(Grid.DragModeOriginalX));
    for (const TGemPtr& g : Grid.GemList.Pieces()) {
        if (row && g->gy == line) Grid.DragRow(g, move, line);
        if (!row && g->gx == line) Grid.DragCol(g, move, line);
    }
    total += move;
    if (total != 0.0f) return;
    Grid.GemList.SnapToGrid();
    Grid.DragTotalX = Grid.DragTotalY = 0.0f;
    Grid.DragReverting = 0;
}

} // namespace

void TSlideMode::Load() {
    SoundFreeze = HUDBankSound("Freeze");
    SoundUnFreeze = HUDBankSound("UnFreeze");
    SoundInvalidPow = HUDBankSound("Powerup Click Invalid");
}

TButton* TSlideMode::DoneButton() {
    return Level.ScreenButton("Done");
}

void TSlideMode::StartSlideModeWrapper() {
    Grid.ClearCursor();
    if (Grid.BlockInput != 0 || Grid.GameMode != 0 || Grid.LeechesCount > 0) {
        PlayOnBoard(SoundInvalidPow, "Powerup Click Invalid");
        return;
    }
    // A player's first slide mode starts when its hint scroll has closed.
    if (Level.ShowProfileHintScroll(ILevelState::SLIDE_MODE_HINT)) return;
    StartSlideMode();
}

void TSlideMode::StartSlideMode() {
    const TPowerup* pow = SlidePowerup();
    const int level = pow ? std::clamp(pow->Level, 0, powerup::Levels - 1) : 0;
    const int seconds = 10 + 5 * level;
    Grid.GameMode = 1;
    Grid.ModeCounter = Game.CalcAnimLength(seconds * 1000);
    Grid.ModeLength = seconds * 1000;
    ClearDrag();
    Grid.DragReverting = 0;
    Grid.PlayedUnFreeze = 0;
    Grid.StopHint();
    if (TPowerup* p = SlidePowerup()) p->ClearCharge();
    PlayOnGame(SoundFreeze, "Freeze");
    Grid.CalcShowMatches();
    if (TButton* done = DoneButton()) {
        done->AlwaysDraw = 1;
        done->Active = 0;
    }
    DoneShown = false;
    Grid.ModeStopped = 0;
    Game.MusicFadeOutSet(MusicOutMs);
}

void TSlideMode::ManageGameMode() {
    if (Grid.GameMode != 1) return;
    Grid.ModeCounter -= Delta;
    // Once per mode: a drag still being taken back when the time is up keeps the mode
    // running, but the button and its ticking do not come back.
    if (!DoneShown && Grid.ModeCounter > 0.0f &&
        Grid.ModeCounter <= Game.CalcAnimLength(Grid.ModeLength - DoneAfterMs)) {
        DoneShown = true;
        if (TButton* done = DoneButton()) done->Active = 1;
        StartTicking();
    }
    if (Grid.ModeCounter < Game.CalcAnimLength(UnFreezeMs) && Grid.PlayedUnFreeze == 0) {
        PlayOnGame(SoundUnFreeze, "UnFreeze");
        Grid.PlayedUnFreeze = 1;
        StopTicking();
    }
    if (Grid.DragReverting == 1 || Grid.DragReverting == 2) RevertDrag();
    if (Grid.ModeCounter <= 0.0f) {
        Grid.ModeCounter = 0.0f;
        StopSlideMode();
    }
}

void TSlideMode::StartTicking() {
    BoardEffects().SoundPlayed("ticking");
    const TGameSoundPtr ticking =
        SoundBank != nullptr && SoundBank->Count() > 0 ? SoundBank->Find("ticking") : nullptr;
    if (!ticking) return;
    ticking->PlayInChannel(ICUChannel, 0.0f);
    // Paused with the game.
    Game.SpecialChannel = ICUChannel;
}

void TSlideMode::StopTicking() {
    if (ICUChannel == 0) return;
    if (Game.SpecialChannel == ICUChannel) Game.SpecialChannel = 0;
    ChannelStop(ICUChannel);
}

bool TSlideMode::StopSlideMode() {
    // A drag still being taken back keeps the mode on until it is home; the button goes
    // now and (DoneShown) does not come back.
    const bool finished = Grid.DragReverting == 0;
    if (finished) {
        Grid.CheckSlideModeMouseUp();
        SlideModeFinalise();
    }
    if (TButton* done = DoneButton()) {
        done->Active = 0;
        done->AlwaysDraw = 0;
    }
    StopTicking();
    Game.MusicFadeIn = float(MusicInMs);
    Game.MusicFadeInCounter = Game.CalcAnimLength(MusicInMs);
    return finished;
}

void TSlideMode::SlideModeFinalise() {
    if (!Grid.BoardInput.Held) Grid.MouseUpFlag = 1;
    Grid.GameMode = 0;
    Level.ResetSwapHintCounter();
    Grid.GemList.ApplyLocks();
    ClearDrag();
    Grid.DragReverting = 0;
    Grid.PlayedUnFreeze = 0;
    Grid.ClearShowMatches();
    Grid.GemList.SortAll();
    // The runs made by sliding are scored now, all together.
    Grid.CheckMatches();
    Player.IncreaseKills(Grid.ProcessMatches());
    Grid.GemList.JoinAll();
    Grid.CheckNoMoreMoves();
}
