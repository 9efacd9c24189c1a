#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/FixedRateLogic.h"
#include "app/FrameGlobals.h"
#include "app/GameAudio.h"
#include "app/GameDebug.h"
#include "app/GameFade.h"
#include "app/GameImage.h"
#include "app/GameSettings.h"
#include "app/GameWindow.h"
#include "app/MousePointer.h"

class TScreen;
class ILoadingDisplay;

// How TGame::ChangeScreen leaves the current screen.
struct TScreenChangeOptions {
    int FadeMs = 0;         // length of the fade-out; 0 for DefaultFadeTime
    bool FadeMusic = false; // the music fades out with the picture
    bool AtOnce = false;    // no fade: the screen changes within the call
    bool AllowAnim = true;  // the leaving screen's logic goes on under the fade
};

// The application object: the frame loop, pause and suspend state, the screens and
// their changes, data paths, the logic timer, the screen fade and the pointer; its
// sound, settings, window and debug panel are parts of their own. One instance
// exists, the global `Game`.
class TGame {
  public:
    TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;
    virtual ~TGame();

    // Back to the state of a new object, in place: what holds a reference to the game, its
    // fade or its pointer keeps it. The program's own defaults below stay as they are.
    void Reset();

    // The program's version, written into the settings file ("0.1" until the main program
    // sets its own before it resets the object), and the length of a screen fade in ms.
    std::string DefaultVersionNumber = "0.1";
    int DefaultFadeTime = 500;
    std::string VersionNumber;
    bool Fast = false;
    // The vertical-sync mode of every frame's presentation: 1 wait for the vertical blank,
    // 0 no wait, -1 hold the display's rate with a software timer.
    int FlipSync = 1;
    int LastFlipSync = 0;
    bool SlowMotion = false;
    float SlowMotionSpeed = 0.25f;
    float CurrentSpeed = 1.0f;
    float ScrollX = 0.0f, ScrollY = 0.0f;
    TScreen* CurrentTScreen = nullptr;
    TScreen* DestinationTScreen = nullptr;
    TScreen* LastTScreen = nullptr;
    bool FadeOnExit = true;
    int NoTiming = 0;
    int NoTimingTicks = 1;
    bool FadeMouse = false;
    bool DataInAppBundle = false;
    bool UseCorrectPath = true;
    std::string SubPath; // the shared data folder, set by SetSubPath before Settings.Init
    std::string DataPrefix;
    std::string ImagePath, SoundPath, MusicPath, SpeechPath, MenuPath, ProfilePath, TextPath, LevelsPath;
    bool FadeMusic = true;
    TGameImagePtr SpritePaused; // drawn centred while paused
    bool InstantExit = false;
    int Fade = 1;
    bool NoFade = false;
    bool NoDraw = false;
    int Particles = 80;
    int PortalSplash = 0, PortalSplash2 = 0, IntroShow = 0;
    bool Paused = false;
    bool DimWhenPaused = true;
    bool PauseOnLossOfFocus = false;
    bool PauseOnLossOfFullScreenFocus = false;
    bool PausedMusicState = true, PausedSpeechState = true;
    bool Suspended = false;
    bool BlockKeys = false;
    int MaxLevels = 10;
    bool TerminatedEvent = false;
    // Called on a close request (and by the quit key): saves what the close must not
    // lose; non-zero refuses the request.
    std::function<int()> TerminatedUserFunction;
    bool SuspendedEvent = false;
    bool IgnoreEscapeKey = false, IgnoreFrameworkKeys = false, IgnorePauseKey = false, IgnoreDebugKey = false;
    std::string OSVersion; // named by Settings.Init
    std::function<void()> PausedUserFunction, UserSuspendFunction, UserResumeFunction;
    TFixedRateLogic FixedRateLogic{Window, Fast};
    std::unique_ptr<TScreen> ExitScreen; // a TExitScreen: the destination that ends the game
    TGameFade GameFade{*this};
    TMousePointer Mouse{Window, ImagePath};
    std::string ProfileName;
    int Region = 0, SubRegion = 0;
    // Enter went down while Alt was held, in events not yet handled: a quick Alt+Enter
    // whose keys are all up again by the time the tick looks still counts.
    bool AltEnterHit = false;

    // --- frame loop, pause and close requests (Game.cpp) ---
    // False once a close request was granted: the game ends.
    bool CheckWindow();
    // True when a close request came in and the user function did not refuse it.
    bool GameTerminated();
    // Runs the close request's user function; what its saves report goes to the error
    // stream and the error log, never into a box that would wait for another close.
    int RunTerminatedUserFunction();
    void SpritePausedCreate(const std::shared_ptr<TGameImage>& picture);
    void ShowPaused();
    void SetDefaultPaths();
    void SetSubPath(const std::string& path);
    void SetSubPathWrapper(const std::string& path);
    void ApplySubPath();
    void SetImagePath(const std::string& path);
    void SetSoundPath(const std::string& path);
    void SetMusicPath(const std::string& path);
    void SetSpeechPath(const std::string& path);
    void SetMenuPath(const std::string& path);
    void SetProfilePath(const std::string& path);
    void SetTextPath(const std::string& path);
    void SetLevelsPath(const std::string& path);
    void TogglePause();
    void FastOn();
    void FastOff();
    void SlowMotionOn();
    void SlowMotionOff();
    void SetFlipSync();
    void Pause();
    void UnPause();
    bool Fading() const { return GameFade.Active; }
    void FadeOff();
    // The ticks due this frame; false once the game is to end.
    bool MainLogicLoop();
    int LogicWrapper();
    void DoPeekEvent();
    void ScreenDraw();
    void PostDraw();
    void ScreenChange();
    // The one way to leave the current screen for `to`: a fade-out, after which the frame
    // loop's ScreenChange kills the current screen (unless its StopKill is 1) and starts
    // `to` (only CoreStart when its StopInit is 1); or, at once, all of it within the call.
    // Refused (false) while a screen fade runs: that fade keeps its destination.
    bool ChangeScreen(TScreen* to, const TScreenChangeOptions& how = {});
    // The options of a change Esc asks for: over ms (0: the default), with the music
    // when FadeMusic is set, the leaving screen animated.
    TScreenChangeOptions EscapeChange(int ms = 0) const;
    float CalcAnimLength(int ms) const;
    float CalcAnimLengthFromFloat(float ms) const;
    int CalcMilliSecsFromFrames(int ticks) const;
    void Kill();

    // --- keys and pointer (GameInput.cpp) ---
    int ReadKeys();
    void RestoreMouseCoords();

    // --- the parts (GameAudio.cpp, GameSettings.cpp, GameWindow.cpp, GameDebug.cpp) ---
    TGameAudio Audio{*this};
    TGameSettings Settings{*this};
    TGameWindow Window{*this};
    TGameDebug Diagnostics{*this};

    // --- loading bar (Game.cpp) ---
    // The loading screen, owned with the other screens by the main program; none
    // until it is set, and then MoveBar only takes the window's events.
    ILoadingDisplay* LoadingScreen = nullptr;
    void MoveBar();
    // --- end of loading bar ---

  private:
    // Reset's step: takes over a fresh object's state member by member.
    TGame& operator=(TGame&&) noexcept;
};

// The one application object. It exists from program start, so every layer and test
// can use it; the main program (and tests that need a fresh one) call Game.Reset().
extern TGame Game;
