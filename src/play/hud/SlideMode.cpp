#include "play/hud/SlideMode.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Resources.h"
#include "app/SoundChannel.h"
#include "board/BoardEffects.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/LevelState.h"
#include "play/hud/HUDSound.h"
#include "ui/Button.h"

namespace {

constexpr int MusicOutMs = 100, MusicInMs = 50;

TPowerup* SlidePowerup() {
    for (int i = 0; i < powerup::Count; ++i)
        if (PowerupSlotToType[std::size_t(i)] == powerup::SlideMode) return PowerupInSlot(i);
    return nullptr;
}

} // namespace

void TSlideMode::Load() {
    SoundFreeze = Resources.LoadedSound("Freeze");
    SoundUnFreeze = Resources.LoadedSound("UnFreeze");
    SoundInvalidPow = Resources.LoadedSound("Powerup Click Invalid");
}

TButton* TSlideMode::DoneButton() {
    return Level.ScreenButton("Done");
}

void TSlideMode::StartSlideModeWrapper() {
    Grid.ClearCursor();
    if (Grid.BlockInput != 0 || Grid.GameMode != 0 || Grid.LeechesCount > 0) {
        PlayOnBoard(Grid, SoundInvalidPow, "Powerup Click Invalid");
        return;
    }
    // A player's first slide mode starts when its hint scroll has closed.
    if (Level.ShowProfileHintScroll(ILevelState::SLIDE_MODE_HINT)) return;
    StartSlideMode();
}

void TSlideMode::StartSlideMode() {
    const TPowerup* pow = SlidePowerup();
    const int level = pow ? std::clamp(pow->Level, 0, powerup::Levels - 1) : 0;
    Grid.StartSlideMode(10 + 5 * level);
    if (TPowerup* p = SlidePowerup()) p->ClearCharge();
    PlayOnGame(SoundFreeze, "Freeze");
    if (TButton* done = DoneButton()) {
        done->AlwaysDraw = true;
        done->Active = 0;
    }
    DoneShown = false;
    Game.Audio.MusicFadeOutSet(MusicOutMs);
}

void TSlideMode::ManageGameMode() {
    const TGameGrid::TSlideModeTick tick = Grid.ManageSlideMode();
    // Once per mode: a drag still being taken back when the time is up keeps the mode
    // running, but the button and its ticking do not come back.
    if (!DoneShown && tick.DoneDue) {
        DoneShown = true;
        if (TButton* done = DoneButton()) done->Active = 1;
        StartTicking();
    }
    if (tick.Thaws) {
        PlayOnGame(SoundUnFreeze, "UnFreeze");
        StopTicking();
    }
    if (tick.TimeUp) StopSlideMode();
}

void TSlideMode::StartTicking() {
    BoardEffects().SoundPlayed("ticking");
    const TGameSoundPtr ticking = Resources.LoadedSound("ticking");
    if (!ticking) return;
    ticking->PlayInChannel(ICUChannel, 0.0f);
    // Paused with the game.
    Game.Audio.SpecialChannel = ICUChannel;
}

void TSlideMode::StopTicking() {
    if (ICUChannel == 0) return;
    if (Game.Audio.SpecialChannel == ICUChannel) Game.Audio.SpecialChannel = 0;
    ChannelStop(ICUChannel);
}

bool TSlideMode::StopSlideMode() {
    // A drag still being taken back keeps the mode on until it is home; the button goes
    // now and (DoneShown) does not come back.
    const bool finished = Grid.StopSlideMode();
    if (TButton* done = DoneButton()) {
        done->Active = 0;
        done->AlwaysDraw = false;
    }
    StopTicking();
    Game.Audio.MusicFadeIn = float(MusicInMs);
    Game.Audio.MusicFadeInCounter = Game.CalcAnimLength(MusicInMs);
    return finished;
}
