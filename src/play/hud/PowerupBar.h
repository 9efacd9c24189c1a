#pragma once
// The power-up bar: a click on a ready slot puts its power-up in hand (or puts the one in
// hand back), a refused click says so, and the slots' tool tip tells what each one does.
// The heads-up display owns it and draws its panel; slide mode's slot starts slide mode
// and a click while the torch burns puts the flame out.
#include "app/GameSound.h"
#include "ui/ToolTip.h"

class ILevelState;
class TGameGrid;
class TInputSnapshot;
class TResources;
class TSlideMode;
class TTorch;

class TPowerupBar {
  public:
    // The slots' hit box, wider and taller than their pictures.
    static constexpr int SLOT_HIT_W = 52, SLOT_HIT_H = 50;

    TPowerupBar(ILevelState& level, TGameGrid& grid, TSlideMode& slideMode, TTorch& torch,
                const TResources& resources)
        : Level(level), Grid(grid), SlideMode(slideMode), Torch(torch), Resources(resources) {}

    TToolTip ToolTip;
    int LastToolTip = -1;        // slot whose tip was last set
    int LastToolTipClicked = -1; // slot last clicked: its tip stays hidden until the pointer leaves
    TGameSoundPtr SoundPowerupClick, SoundPowerupReverseClick, SoundInvalidPow;

    // The sounds, from the loaded bank.
    void Load();
    void CreateToolTip();
    // The pointer over the bar and its clicks: true when a click has put a power-up in
    // hand.
    bool ManagePowerupMouseOver(TInputSnapshot& input);
    void ToolTipFade(const TInputSnapshot& input);
    void StartShotToHealth();
    void StartVarnholtOil();
    void StartCrazyLeech();
    void StartBugZapper();
    void StartAdsec();
    void StartCrudBuster();
    void StartCauterizer();
    static int CalcBugZapperChainLength();

  private:
    // Puts the power-up of `slot` in hand: false when none is taken up (slide mode starts
    // instead, or not at all).
    bool Arm(int slot);
    // The tool tip while the pointer is over `slot` (refused clicks included).
    void ToolTipOver(int slot, const TInputSnapshot& input);

    ILevelState& Level;
    TGameGrid& Grid;
    TSlideMode& SlideMode;
    TTorch& Torch;
    const TResources& Resources;
};
