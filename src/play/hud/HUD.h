#pragma once
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "play/PlayerDisplay.h"
#include "play/hud/DynamicTip.h"
#include "toolkit/Flasher.h"
#include "ui/ToolTip.h"

class ILevelState;
class TInputSnapshot;
class TGameChannel;

// The heads-up display of a level: the goal panel with its lamps, the score, the level
// line (which also names the power-up in hand and counts down slide mode), the time bar
// or the relaxed picture, the power-up bar with its tool tip, the "Done" panel of slide
// mode and the torch's gauge. A click on a slot is turned into a power-up in hand here.
// One exists while a level is played (`HUD`); the player's state reaches it as its
// display, and it sees the level's sequences and the screen's buttons through the level
// state it is made for.
class THUD : public IPlayerDisplay {
  public:
    static constexpr int SCORE_X = 700, SCORE_Y = 6, SCORE_Y_CENTRE = 18, TIME_Y = 90;
    // The slots' hit box, wider and taller than their pictures.
    static constexpr int SLOT_HIT_W = 52, SLOT_HIT_H = 50;

    TGameImagePtr GoalPanel, PowerupPanel, LevelNamePanel, ScorePanel, TopClamp, BottomClamp;
    TGameImagePtr RedLightImage, GreenLightImage;
    TGameImagePtr TimerEmpty, TimerFull, TimerTopLayer, TimerTip;
    TGameImagePtr CauterizerFlame, CauterizerGaugeEmpty, CauterizerGaugeFull;
    TGameImagePtr DoneButtonPanel;
    TGameImagePtr RelaxedImage; // relaxed play only
    TGameSoundPtr SoundGoalMetBugs, SoundGoalMetGunk, SoundTimeLowBeep, SoundPowerupClick,
        SoundPowerupReverseClick, SoundCauterizer, SoundBugZapper, SoundSyringe, SoundDropper, SoundBite,
        SoundHammer, SoundAdsecOpen, SoundFreeze, SoundUnFreeze, SoundInvalidPow;
    std::string TextGunk, TextBugs;
    TToolTip ToolTip;
    int LastToolTip = -1;        // slot whose tip was last set
    int LastToolTipClicked = -1; // slot last clicked: its tip stays hidden until the pointer leaves
    int GoalTextWidth = 0;
    // While set, the level line flashes "Pick up the coins" (a medical grant was opened).
    TFlasherPtr Flasher;
    // The level's floating tips.
    TDynamicTipList TipList;
    // Ticks left of the torch loop's fade-out (0: none runs) and the fade's length.
    float CauterizerVolumeCounter = 0.0f;
    int CauterizerVolumeLength = 0;
    // The slide-mode ticking; it is the game's special channel while it runs.
    plat::VoiceId ICUChannel = 0;

    explicit THUD(ILevelState& level) : Level(level) {}
    // A new display for the level being loaded: Load, Init, and the game's pause hook.
    static std::unique_ptr<THUD> Create(ILevelState& level);
    int Load();
    int Init();
    int Kill();
    // Nothing of the display's own needs stopping when a sequence starts.
    void ClearCounters() override {}

    // --- drawing ---
    int Draw();
    int DrawGoal(float x, float y);
    int DrawPowerups(float x, float y);
    int DrawScore(float x, float y);
    int DrawLevel(float x, float y);
    int DrawDonePanel(float x);
    int DrawTime(float x, float y);
    int DrawCauterizerFuel(int x, int y);
    // 0, or while the success outro's last 2.5 s run the panels' share slid out (up to 3).
    float GetPanelRatio() const;
    // The centre of the time text, in whole pixels.
    float GetTimeX() const override;
    float GetTimeY() const override;
    // What the level line shows now ("" for nothing).
    std::string LevelLine() const;

    // --- the tick ---
    int Manage(TInputSnapshot& input);
    int ManageChannels();

    // --- the power-up bar (PowerupBar.cpp) ---
    int CreateToolTip();
    // The floating tips of the power-ups bought since the last level.
    int CreatePowerupTip();
    // A tip's label in the small font and `colour`, raised by half its height; a text wider
    // than the picture's body wraps onto lines centred on the body.
    static void SetDynamicTipLabel(TDynamicTip& tip, const TColor& colour);
    // 0 while the pointer is switched off, else 1.
    int ManagePowerupMouseOver(TInputSnapshot& input);
    int ToolTipFade(const TInputSnapshot& input);
    int StartShotToHealth();
    int StartVarnholtOil();
    int StartCrazyLeech();
    int StartBugZapper();
    int StartAdsec();
    int StartCrudBuster();
    int StartCauterizer();
    static int CalcBugZapperChainLength();

    // --- slide mode (SlideMode.cpp) ---
    int StartSlideModeWrapper();
    int StartSlideMode();
    int ManageGameMode();
    int StopSlideMode();
    int SlideModeFinalise();

    // --- the torch (Torch.cpp) ---
    // The flame goes out; its loop fades over 500 ms.
    int CauterizerOff();
    int StopCauterizerSound();
    // The game's pause hook while a display exists: a burning torch's loop stops at once.
    static void PausedUserFunction();

    // --- the player's display ---
    void AddTip(const TPlayerTip& tip) override;
    void RemoveTaggedTip(const std::string& tag) override;
    void LowTimeBeep() override;

    // Relaxed play, or a layout without a time limit: the time bar stays full.
    static bool Relaxed();
    // A medical grant was opened: the level line flashes "Pick up the coins".
    void StartCoinFlash();
    // A leech bit (on the board's channels).
    void PlayBite();

  private:
    // The floating tips' tick and drawing.
    void ManageTips();
    void DrawTips();
    // Plays a sound of the display on the board's channels, or on the game's.
    static void PlayOnBoard(const TGameSoundPtr& sound, const char* name);
    static void PlayOnGame(const TGameSoundPtr& sound, const char* name);
    // Puts the power-up of `slot` in hand.
    int Arm(int slot);
    // The tool tip while the pointer is over `slot` (refused clicks included).
    void ToolTipOver(int slot, const TInputSnapshot& input);
    // The "Done" button of the game screen's menu, or null.
    class TButton* DoneButton();
    // The slide-mode ticking, on ICUChannel; stopped, the channel is given back.
    void StartTicking();
    void StopTicking();
    ILevelState& Level;
    int TimeXValue = 0;
    bool DoneShown = false; // the "Done" button came in this slide mode
};

// The display of the level being played (null between levels).
extern std::unique_ptr<THUD> HUD;
