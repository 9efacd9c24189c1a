#pragma once
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "play/PlayerDisplay.h"
#include "play/hud/DynamicTip.h"
#include "play/hud/PowerupBar.h"
#include "play/hud/SlideMode.h"
#include "play/hud/Torch.h"
#include "toolkit/Flasher.h"

class ILevelState;
class TGameGrid;
class TPlayer;
class TResources;
class TInputSnapshot;

// The heads-up display of a level: the goal panel with its lamps, the score, the level
// line (which also names the power-up in hand and counts down slide mode), the time bar
// or the relaxed picture, the power-up bar's panel, the "Done" panel of slide mode and
// the torch's gauge. The power-up bar, slide mode and the torch are parts it owns.
// One exists while a level is played (`HUD`); the player's state reaches it as its
// display, and it sees the level's sequences and the screen's buttons through the level
// state it is made for.
class THUD : public IPlayerDisplay {
  public:
    static constexpr int SCORE_X = 700, SCORE_Y = 6, SCORE_Y_CENTRE = 18, TIME_Y = 90;

    TGameImagePtr GoalPanel, PowerupPanel, LevelNamePanel, ScorePanel, TopClamp, BottomClamp;
    TGameImagePtr RedLightImage, GreenLightImage;
    TGameImagePtr TimerEmpty, TimerFull, TimerTopLayer, TimerTip;
    TGameImagePtr CauterizerFlame, CauterizerGaugeEmpty, CauterizerGaugeFull;
    TGameImagePtr DoneButtonPanel;
    TGameImagePtr RelaxedImage; // relaxed play only
    // The tips that point down at the power-up panel and up at the clock, from the bands
    // every board leaves free (the display's own, not the image bank's).
    TGameImagePtr TipArrowDown, TipArrowUp;
    TGameSoundPtr SoundGoalMetBugs, SoundGoalMetGunk, SoundTimeLowBeep, SoundCauterizer, SoundBugZapper,
        SoundSyringe, SoundDropper, SoundBite, SoundHammer, SoundAdsecOpen;
    std::string TextGunk, TextBugs;
    int GoalTextWidth = 0;
    // While set, the level line flashes "Pick up the coins" (a medical grant was opened).
    TFlasherPtr Flasher;
    // The level's floating tips.
    TDynamicTipList TipList;

    // The display of the level `level` runs, on `grid`, played by `player`, with the
    // game's pictures, sounds, fonts and text.
    THUD(ILevelState& level, TGameGrid& grid, TPlayer& player, const TResources& resources)
        : Level(level), Grid(grid), Player(player), Resources(resources), Torch(grid),
          SlideMode(level, grid, player, resources), PowerupBar(level, grid, SlideMode, Torch, resources) {}
    // A new display for the level being loaded: Load, Init, and the game's pause hook.
    static std::unique_ptr<THUD> Create(ILevelState& level, TGameGrid& grid, TPlayer& player,
                                        const TResources& resources);
    void Load();
    void Init();
    void Kill();
    // Nothing of the display's own needs stopping when a sequence starts.
    void ClearCounters() override {}

    // --- drawing ---
    void Draw();
    void DrawGoal(float x, float y);
    void DrawPowerups(float x, float y);
    void DrawScore(float x, float y);
    void DrawLevel(float x, float y);
    void DrawDonePanel(float x);
    void DrawTime(float x, float y);
    // 0, or while the success outro's last 2.5 s run the panels' share slid out (up to 3).
    float GetPanelRatio() const;
    // The centre of the time text, in whole pixels.
    float GetTimeX() const override;
    float GetTimeY() const override;
    float TimeBarBottom() const override;
    // What the level line shows now ("" for nothing).
    std::string LevelLine() const;

    // --- the tick ---
    void Manage(TInputSnapshot& input);
    // The game's pause hook while this display exists: a burning torch's loop stops at once.
    void PausedUserFunction();

    // --- the floating tips (HUDTips.cpp) ---
    // The floating tips of the power-ups bought since the last level.
    void CreatePowerupTip();
    // A tip's label in the small font and `colour`, raised by half its height; a text wider
    // than the picture's body wraps onto lines centred on the body. A tip that points down
    // or up has its point under or over its body, and its lines centred on the body.
    enum class TipPoint { Side, Down, Up };
    void SetDynamicTipLabel(TDynamicTip& tip, const TColor& colour, TipPoint point = TipPoint::Side) const;
    // A tip's picture: the display's own vertical ones, else the image bank's.
    TGameImagePtr TipPicture(const std::string& name) const;
    float ImageWidth(const std::string& image) const override;
    float ImageHeight(const std::string& image) const override;

    // --- the player's display ---
    void AddTip(const TPlayerTip& tip) override;
    void RemoveTaggedTip(const std::string& tag) override;
    // On its own board, which is the player's.
    void LowTimeBeep(TGameGrid& board) override;

    // Relaxed play, or a layout without a time limit: the time bar stays full.
    bool Relaxed() const;
    // A medical grant was opened: the level line flashes "Pick up the coins".
    void StartCoinFlash();
    // A leech bit (on the board's channels).
    void PlayBite();

  private:
    ILevelState& Level;
    TGameGrid& Grid;
    TPlayer& Player;
    const TResources& Resources;

  public:
    // The display's parts: the torch's gauge and loop, slide mode, and the power-up bar
    // (which starts slide mode and puts the torch out).
    TTorch Torch;
    TSlideMode SlideMode;
    TPowerupBar PowerupBar;

  private:
    // The floating tips' tick and drawing.
    void ManageTips();
    void DrawTips();
    // The "Done" button of the game screen's menu, or null.
    class TButton* DoneButton();
    int TimeXValue = 0;
};
