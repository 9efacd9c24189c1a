#pragma once
#include <array>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "play/InGameMenu.h"
#include "play/LevelCompleteScreen.h"
#include "play/hud/HintScreen.h"
#include "toolkit/Animation.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

// The screen on which one level is played, from its first frame to the level's end:
// it builds the board for the current level, fills it, and drives the board, the
// player's level state and the level's timed sequences once per logic tick.
class TGameScreen : public TWidgetScreen {
  public:
    static constexpr int MENU_X = 2, MENU_Y = 124, DONE_BUTTON_Y = -1;
    // The hint before a player's first slide mode.
    static constexpr int SLIDE_MODE_HINT = 17;
    static constexpr int INTRO_ANIM_LENGTH = 750, OUTRO_ANIM_LENGTH = 4500, BUG_EXPLOSION_LENGTH = 1000,
                         SUCCESS_LENGTH = 1800, OUTRO_EXPLODE_BUGS = 0;

    TGameScreen();

    TAnimationPtr IntroAnim, OutroAnim;
    int CurrentOutroAnimLength = 0;
    int LongOutro = 0;
    int BugsExploded = 0, BugsExplodedTrigger = 0;
    TGameSoundPtr SoundLevelStart, SoundLevelEnd, SoundNoMore, SoundExplode, SoundExplodeMini, SoundTimeUp,
        SoundTimeUpGroan, SoundFireworks;
    float SwapHintCounter = 0.0f;
    int ShowSwapHint = 1;
    int BoardSlide = 0;
    int LowTime = 0, NearlyDone = 0;
    int NoMore = 0;
    float NoMoreCounter = 0.0f;
    int NoMoreRow = 0;
    float NoMoreDelayCounter = 0.0f;
    int TimeUp = 0, TimeUpFade = 0;
    float FreshStartCounter = 0.0f;
    int HeaderDefaultX = -10;
    TGameImagePtr SlideModeBackground;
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
    int SetEscDestination() override;
    void SpecificKeys() override;

    // --- the screen's own operations ---
    virtual int ChangeLevel(int level);
    virtual int ClearAll();
    virtual int ClearCounters();
    virtual int ClearHint();
    virtual int ClearParticles();
    virtual int CreateFireworkColours();
    virtual int CreateTestGrid();
    virtual int CreateTestGem(int x, int y, int type);
    virtual int DrawSlideModeFilter();
    virtual int FillGrid();
    virtual std::string GetBackgroundFileName();
    virtual int KillGameObjects();
    virtual int KillScreens();
    virtual int LoadLevel();
    virtual int LoadMusic();
    virtual int LoadParticles();
    virtual int LoadSlideModeBackground();
    virtual int MakeFirework();
    virtual int ManageBonusAnims();
    virtual int ManageDialogs();
    virtual int ManageFreshStartAnim();
    virtual int ManageHintShow();
    virtual int ManageIntroAnim();
    virtual int ManageNoMoreMovesAnim();
    virtual int ManageOutroAnim();
    virtual int ManageParticles();
    virtual int Quit();
    virtual int PlayStartSound();
    virtual int ProcessLevelEnd();
    virtual int RestartLevel();
    virtual int SetMenuCoords();
    virtual int ShowSuccess();
    virtual int StartBugsComplete();
    virtual int StartGunkComplete();
    virtual int StartFreshStart();
    virtual int StartHintScreen();
    virtual int StartLevel();
    virtual int StartNoMoreMoves();
    virtual int StartOutroAnim();
    virtual int StartRefill();
    virtual int StartTimeUp();
    virtual int StopRefill();

    // 1 while the success outro runs (and after it, since it holds at its end).
    bool OutroRunning() const;
    // 1 while the level intro runs.
    bool IntroRunning() const;
    // Opens the hint scroll on a hint the current profile sees once (slide mode's, before
    // its first start): false, with nothing shown, in test play or when the profile has
    // seen it already; else the hint is marked as seen and the profile saved at once.
    bool ShowProfileHintScroll(int hint);

    // Tries a level start (and a new deal after no more moves) gets to find a board
    // that has a move and holds no ready run.
    static constexpr int FILL_ATTEMPTS = 100;
    // Clears the board's input record and makes level play the board's host.
    void InstallBoardHooks();
    // The screen's "Time Up Explosion" (the board asks for it when its pieces fly apart).
    void PlayTimeUpExplosion();
    // The fatal report of a level on which no playable board could be dealt.
    void ReportUnplayableLevel();

  private:
    // The "go" text, which plays the level-start sound.
    void ShowGo();
    // Developer runs: where a script clicks the in-game menu's buttons once it is at rest.
    void ReportInGameMenu();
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
    static void PlayBankSound(const char* name);
    static TGameSoundPtr BankSound(const char* name);

  public:
    // The board's held power-up pointer goes back to its slot.
    void RestorePointer();
    void PlaceTestBonus();
    // Developer runs with FERROWNIB_TEST_GUNK_CLEARED=1: every gunk cell cleared at once, as
    // the player's matches would, so that what follows the last gunk can be looked at.
    void ClearTestGunk();

  private:
    // Starts a sequence with the cursor cleared (unless a swap runs), the hint stopped and
    // the board's input blocked.
    void HaltBoard();
    // Developer runs (FERROWNIB_LEVEL set): one line per event on stdout for scripts.
    void ReportProgress();

    float BoardSlideY = 0.0f; // how far the outro's board slide has gone
    int ReportedScore = -1;
    int MoveReported = 0;
    bool TestGunkCleared = false;
    int HintReported = 0;
    int MenuReported = 0;
    int LevelEndReported = 0;
    int ResultReported = 0;
};

// The one game screen, created by the main program with the other screens.
extern TGameScreen* GameScreen;
// The six firework colours, in order.
extern std::array<TColor, 6> FireworkColours;
// The number of in-level tunes ("game1.ogg" to "game5.ogg").
constexpr int MusicTrackCount = 5;
