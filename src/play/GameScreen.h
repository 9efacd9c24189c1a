#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "play/InGameMenu.h"
#include "play/LevelCompleteScreen.h"
#include "play/LevelSession.h"
#include "play/LevelState.h"
#include "play/hud/HintScreen.h"
#include "toolkit/Animation.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

// The screen on which one level is played, from its first frame to the level's end:
// it builds the board for the current level, fills it, and drives the board, the
// player's level state and the level's timed sequences once per logic tick. Its panels,
// the player and the board's host see it as the level's state.
class TGameScreen : public TWidgetScreen, public ILevelState {
  public:
    static constexpr int MENU_X = 2, MENU_Y = 124, DONE_BUTTON_Y = -1;
    static constexpr int INTRO_ANIM_LENGTH = 750, OUTRO_ANIM_LENGTH = 4500, BUG_EXPLOSION_LENGTH = 1000,
                         SUCCESS_LENGTH = 1800, OUTRO_EXPLODE_BUGS = 0;

    // The screen's, its panels' and each level's pictures, sounds, fonts and text.
    explicit TGameScreen(const TResources& resources);
    ~TGameScreen() override;

    const TResources& Resources;

    // The level being played: its board, player, display, slow motion, zoom and the
    // board's host; made as a level loads, dropped as it is left (null between levels).
    std::unique_ptr<TLevelSession> Session;
    // The score popup pictures, loaded with the screen and given to each level's board.
    std::array<TGameImagePtr, 21> ScorePopupImages;

    TAnimationPtr IntroAnim, OutroAnim;
    int CurrentOutroAnimLength = 0;
    bool LongOutro = false;
    bool BugsExploded = false, BugsExplodedTrigger = false;
    TGameSoundPtr SoundLevelStart, SoundLevelEnd, SoundNoMore, SoundExplode, SoundExplodeMini, SoundTimeUp,
        SoundTimeUpGroan, SoundFireworks;
    float SwapHintCounter = 0.0f;
    bool ShowSwapHint = true;
    bool BoardSlide = false;
    bool LowTime = false, NearlyDone = false;
    bool NoMore = false;
    float NoMoreCounter = 0.0f;
    bool TimeUp = false, TimeUpFade = false;
    float FreshStartCounter = 0.0f;
    int HeaderDefaultX = -10;
    TGameImagePtr SlideModeBackground;
    // The six firework colours of the success outro, in order.
    std::array<TColor, 6> FireworkColours{};
    // The screen's buttons: "Menu", and "Done" while slide mode shows it.
    std::unique_ptr<TMenu> Menu;
    // The tutorial hints that unroll over the level.
    THintScreen HintScreen;
    // The result that follows a won level's outro.
    TLevelCompleteScreen LevelCompleteScreen;
    // The pause panel that Esc and the "Menu" button open.
    TInGameMenu InGameMenu;

    // --- the framework's calls ---
    void Load() override;
    void Start() override;
    void CoreStart() override;
    void PostFadeIn() override;
    void Kill() override;
    int Logic() override;
    void Draw() override;
    void SetEscDestination() override;
    void SpecificKeys() override;

    // --- the screen's own operations ---
    void ChangeLevel(int level);
    void ClearAll();
    void ClearCounters() override;
    void ClearHint() override;
    void ClearParticles();
    void CreateFireworkColours();
    void CreateTestGrid();
    void CreateTestGem(int x, int y, int type);
    void DrawSlideModeFilter();
    std::string GetBackgroundFileName();
    // The picture of background number `background` ("backgrounds/bgNN.png").
    static std::string BackgroundFileName(int background);
    void KillGameObjects();
    void KillScreens();
    bool LoadLevel();
    void LoadMusic();
    void LoadParticles();
    void LoadSlideModeBackground();
    void MakeFirework();
    void ManageBonusAnims();
    void ManageDialogs();
    void ManageFreshStartAnim();
    void ManageHintShow();
    void ManageIntroAnim();
    void ManageNoMoreMovesAnim();
    void ManageOutroAnim();
    void ManageParticles();
    void Quit() override;
    void PlayStartSound();
    void ProcessLevelEnd();
    void RestartLevel();
    void SetMenuCoords();
    void ShowSuccess();
    void StartBugsComplete() override;
    void StartGunkComplete() override;
    void StartFreshStart() override;
    void StartHintScreen();
    // Relaxed play, or a level without a time limit, as the heads-up display shows it.
    bool RelaxedPlay() const;
    bool StartLevel();
    void StartNoMoreMoves();
    bool StartOutroAnim() override;
    void StartRefill();
    void StartTimeUp() override;
    void StopRefill();

    // True while the level intro runs.
    bool IntroRunning() const;
    // The hint scroll opens on slide mode's hint before its first start: false, with
    // nothing shown, in test play or when the profile has seen it already; else the hint
    // is marked as seen and the profile saved at once.
    bool ShowProfileHintScroll(int hint) override;

    // --- the level's state, as its panels, the player and the board's host see it ---
    bool OutroRunning() const override;
    float OutroCounter() const override;
    bool BugExplosionRunning() const override { return BugsExploded; }
    bool TimeUpRunning() const override { return TimeUp; }
    bool TimeUpFadeRunning() const override { return TimeUpFade; }
    bool NoMoreMovesRunning() const override { return NoMore; }
    float EndSequenceCounter() const override { return NoMoreCounter; }
    bool FreshStartRunning() const override { return FreshStartCounter > 0.0f; }
    TScreen* LevelScreen() override { return this; }
    TButton* ScreenButton(const char* caption) override;
    bool MarkNearlyDone() override;
    bool MarkLowTime() override;
    void ResetSwapHintCounter() override { SwapHintCounter = 0.0f; }

    // Clears the board's input record and makes level play the board's host.
    void InstallBoardHooks();
    // The screen's "Time Up Explosion" (the board asks for it when its pieces fly apart).
    void PlayTimeUpExplosion() override;
    // The fatal report of a level on which no playable board could be dealt.
    void ReportUnplayableLevel();

  private:
    // A fresh session for the level being loaded, and its going.
    void NewSession();
    void DropSession();
    // The "go" text, which plays the level-start sound.
    void ShowGo();
    // The "Menu" and "Done" buttons.
    void LoadMenu();
    // Leaves the level behind a fade for `preferred`, or for the title screen when that
    // is null; stays (false) when there is nowhere to go or a fade already runs.
    bool FadeOutTo(TScreen* preferred);
    // The tick's pointer into the board's input record.
    void FillBoardInput();
    // The music at `share` (0..1) of its volume setting.
    void SetMusicShare(float share);
    // The screen's own sounds, and sounds of the bank by name (none while no sounds are
    // loaded, as in tests that need none).
    static void PlayScreenSound(const TGameSoundPtr& sound);
    void PlayBankSound(const char* name) const;
    TGameSoundPtr BankSound(const char* name) const;

  public:
    // The board's held power-up pointer goes back to its slot.
    void RestorePointer();
    // The end of the time-up sequence: the fade to the office (the editor in test play);
    // until a fade is accepted the level stays as it is.
    void LeaveAfterTimeUp();

  private:
    // Starts a sequence with the cursor cleared (unless a swap runs), the hint stopped and
    // the board's input blocked.
    void HaltBoard();

    float BoardSlideY = 0.0f; // how far the outro's board slide has gone
};

// The one game screen, created by the main program with the other screens.
extern TGameScreen* GameScreen;
// The number of in-level tunes ("game1.ogg" to "game5.ogg").
constexpr int MusicTrackCount = 5;
