#pragma once
// Slide mode, started from its slot: for 10, 15 or 20 seconds whole rows and columns are
// dragged around the board; the "Done" button of the game screen or the clock ends it,
// and only then are the runs made by sliding scored. The heads-up display owns it.
#include "app/GameSound.h"
#include "platform/Audio.h"

class ILevelState;
class TGameGrid;
class TPlayer;
class TResources;
class TButton;

class TSlideMode {
  public:
    TSlideMode(ILevelState& level, TGameGrid& grid, TPlayer& player, const TResources& resources)
        : Level(level), Grid(grid), Player(player), Resources(resources) {}

    TGameSoundPtr SoundFreeze, SoundUnFreeze, SoundInvalidPow;
    // The slide-mode ticking; it is the game's special channel while it runs.
    plat::VoiceId ICUChannel = 0;

    // The sounds, from the loaded bank.
    void Load();
    // The slot's click: refused while the board is busy, else the mode starts, or its
    // hint scroll opens first when the player has not seen it.
    void StartSlideModeWrapper();
    void StartSlideMode();
    // The mode's tick: the "Done" button comes, the thaw sounds, the clock runs out.
    void ManageGameMode();
    // Ends the mode, or only its button while a drag is still being taken back: true
    // when the mode has ended.
    bool StopSlideMode();
    // The ticking on ICUChannel; stopped, the channel is given back.
    void StartTicking();
    void StopTicking();

  private:
    TButton* DoneButton();

    ILevelState& Level;
    TGameGrid& Grid;
    TPlayer& Player;
    const TResources& Resources;
    bool DoneShown = false; // the "Done" button came in this slide mode
};
