#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/DebugVar.h"
#include "app/FPSCounter.h"
#include "app/FixedRateLogic.h"
#include "app/GameFade.h"
#include "app/GameImage.h"
#include "app/HighScoreList.h"
#include "app/IniFile.h"
#include "app/MousePointer.h"
#include "platform/Audio.h"

class TScreen;
class TGameSound;
class TChannelArray;
class TGameChannel;
class ILoadingDisplay;
class TBitmapFont;
class TImageBank;
class TSoundBank;

// The step of the logic tick now running, in ticks (1.0 for a whole tick, times the
// delta multiplier). Every counter and animation advances by it once per tick.
extern float Delta;
extern int DefaultFadeTime; // ms
extern int FlipSync;        // 1 wait for the vertical blank, 0 no wait, -1 software timer
extern int ScreenWidth;
extern int ScreenHeight;
extern int StartupStage;
extern std::string DefaultVersionNumber;

// How TGame::ChangeScreen leaves the current screen.
struct TScreenChangeOptions {
    int FadeMs = 0;         // length of the fade-out; 0 for DefaultFadeTime
    bool FadeMusic = false; // the music fades out with the picture
    bool AtOnce = false;    // no fade: the screen changes within the call
    bool AllowAnim = true;  // the leaving screen's logic goes on under the fade
};

// The application object: settings, data paths, the logic timer, the screen fade,
// the pointer, the sound channels, pause and suspend state and the screens. One
// instance exists, the global `Game`.
class TGame {
  public:
    TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;
    virtual ~TGame();

    // Back to the state of a new object, with the defaults of the moment, in place: what
    // holds a reference to the game, its fade or its pointer keeps it. The banks it made
    // are dropped (see DropBanks).
    void Reset();

    std::string VersionNumber;
    int FullScreen = 1;
    bool ForceWindowedMode = false;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0, GameRefreshRate = 0;
    bool Fast = false;
    int LastFlipSync = 0;
    bool SlowMotion = false;
    float SlowMotionSpeed = 0.25f;
    float CurrentSpeed = 1.0f;
    int WindowHandle = 0;
    int WindowX = 0, WindowY = 0;
    int ClientX = 0, ClientY = 0;
    float ScrollX = 0.0f, ScrollY = 0.0f;
    TScreen* CurrentTScreen = nullptr;
    TScreen* DestinationTScreen = nullptr;
    TScreen* LastTScreen = nullptr;
    bool LagFix = false;
    int VSync = 1;
    bool FadeOnExit = true;
    int NoTiming = 0;
    int NoTimingTicks = 1;
    int Driver = 0; // 0 Direct3D 7 (not on this platform), 1 OpenGL
    std::string DirectXVersion;
    bool FadeMouse = false;
    int DesktopWidth = 0, DesktopHeight = 0;
    int FullScreenProcess = 0, FullScreenThread = 0, WindowedProcess = 0, WindowedThread = 0;
    bool DataInAppBundle = false;
    bool UseCorrectPath = true;
    std::string SubPath = "TarnwickGames/My Game/";
    std::string DataPrefix;
    std::string ImagePath, SoundPath, MusicPath, SpeechPath, MenuPath, ProfilePath, TextPath, LevelsPath;
    int FadeMusic = 1;
    TGameImagePtr SpritePaused; // drawn centred while paused
    bool FirstTime = true;
    bool InstantExit = false;
    int Fade = 1;
    bool NoFade = false;
    bool NoDraw = false;
    int Particles = 80;
    int PortalSplash = 0, PortalSplash2 = 0, IntroShow = 0;
    int Paused = 0;
    bool DimWhenPaused = true;
    bool PauseOnLossOfFocus = false;
    bool PauseOnLossOfFullScreenFocus = false;
    int PausedMusicState = 1, PausedSpeechState = 1;
    bool Suspended = false;
    int BlockKeys = 0;
    int MaxLevels = 10;
    bool TerminatedEvent = false;
    // Called on a close request (and by the quit key): saves what the close must not
    // lose; non-zero refuses the request.
    std::function<int()> TerminatedUserFunction;
    bool SuspendedEvent = false;
    int IgnoreEscapeKey = 0, IgnoreFrameworkKeys = 0, IgnorePauseKey = 0, IgnoreDebugKey = 0;
    std::string OSVersion = "Mac OSX";
    std::function<void()> PausedUserFunction, UserSuspendFunction, UserResumeFunction;
    TFixedRateLogic FixedRateLogic;
    std::unique_ptr<TScreen> ExitScreen; // a TExitScreen: the destination that ends the game
    TGameFade GameFade;
    TMousePointer Mouse;
    std::string ProfileName;
    int Region = 0, SubRegion = 0;
    // Enter went down while Alt was held, in events not yet handled: a quick Alt+Enter
    // whose keys are all up again by the time the tick looks still counts.
    bool AltEnterHit = false;

    // --- frame loop, pause and close requests (Game.cpp) ---
    int CheckWindow();
    int GameTerminated();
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
    int Fading() const { return GameFade.Active; }
    void FadeOff();
    int MainLogicLoop();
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
    // when FadeMusic is 1, the leaving screen animated.
    TScreenChangeOptions EscapeChange(int ms = 0) const;
    float CalcAnimLength(int ms) const;
    float CalcAnimLengthFromFloat(float ms) const;
    int CalcMilliSecsFromFrames(int ticks) const;
    void Kill();

    // --- keys and pointer (GameInput.cpp) ---
    int ReadKeys();
    void RestoreMouseCoords();

    // --- graphics mode and window (GameWindow.cpp) ---
    void GraphicsCreate();
    int GetActiveWindowSafe();
    void SetPriority();
    // Switches between windowed and full screen and writes the settings file.
    void ToggleFullScreen();
    // The same switch without writing the settings (for a screen that writes them once as it
    // is left); false when windowed mode is forced.
    bool SwitchFullScreen();
    void ToggleVSync();
    int SetDriver(int driver);
    void SetWindowCoords();
    void SetClientCoords();
    void TakeScreenshot();
    // The window's top-left corner on the desktop; false when no window is open.
    bool WindowPosition(int& x, int& y) const;

    // --- settings and folders (GameSettings.cpp) ---
    TIniFile Ini;
    THighScoreList HighScores;
    int Init(int soundDriverChoice);
    void IniFill();
    void IniExtract();
    void IniUpdate(int changed);
    void MakeGoodExit();
    void CheckGoodExit();
    // The settings file: in the shared data folder, or beside the program without it.
    std::string SettingsFilePath() const;
    void ParticlesSet(int percent, int save);
    void ParticlesChange(int step);
    void DeleteAllProfiles();
    int ProfileFolderInUse();
    // --- end of settings and folders ---

    // --- sound, music, speech (GameAudio.cpp) ---
    int Sound = 1, Music = 1, Speech = 1;
    int SoundVolume = 100, MusicVolume = 100;
    int CustomMusicVolume = 0;
    int SpeechVolume = 100;
    plat::SoundPtr MusicSample;
    plat::VoiceId MusicChannel = 0;
    std::string MusicFileName = "none", MusicName = "none";
    int MusicLooped = 1, MusicRestart = 1;
    bool MusicStopped = false;
    float MusicFadeIn = 50.0f;
    float MusicFadeInCounter = 0.0f, MusicFadeInDelay = 0.0f;
    float MusicFadeOut = 1000.0f;
    float MusicFadeOutCounter = 0.0f;
    float PauseFadeLength = 100.0f;
    float PauseFadeCounter = 0.0f;
    int PauseFadeDirection = 0;
    plat::VoiceId SpecialChannel = 0;
    std::unique_ptr<TGameSound> EscapeSound; // none until SetEscapeSound
    plat::VoiceId EscapeChannel = 0;
    std::string SoundDriver = "Caudamix";
    std::unique_ptr<TChannelArray> Channels; // none until ChannelsCreate
    plat::VoiceId SpeechChannel = 0;
    bool SpeechStopped = false;
    // The screen fade's second channel: set its gain, and stop and drop it at the end
    // of a fade-out (through the pool when inPool is 1).
    void GameChannelSetGain(TGameChannel* channel, float gain);
    void GameChannelStop(TGameChannel* channel, int inPool);
    void MusicLoad(const std::string& file, int looped);
    void MusicSet(const plat::SoundPtr& sound, const std::string& name, int looped);
    void MusicStop();
    void MusicPlay(int fadeIn, int customVolume);
    void MusicNone();
    int GetMusicVolume();
    float MusicFadeInCalc();
    float MusicFadeOutCalc();
    float PauseFadeCalc();
    void MusicFadeInApply();
    void MusicFadeOutApply();
    void MusicFadeInManage();
    void MusicFadeOutManage();
    void MusicFadeOutSet(int ms);
    int MusicSetVolume(int volume, int save);
    int MusicChangeVolume(int step);
    void ToggleMusic();
    int MusicOff();
    int MusicOn();
    void PauseFadeApply();
    void PauseFadeManage();
    int ChannelsCreate(int count);
    void ChannelsKill();
    void ChangeSoundDriver(const std::string& name, int save);
    void SoundPlay(const plat::SoundPtr& sound);
    void SoundPlaySameChannel(plat::VoiceId& channel, const plat::SoundPtr& sound);
    void SoundPlayReturnChannel(plat::VoiceId& channel, const plat::SoundPtr& sound, float rate);
    int GameSoundPlay(plat::VoiceId& channel, TGameSound* sound, float balance);
    int SoundSetVolume(int volume, int save);
    int SoundChangeVolume(int step);
    void ToggleSound();
    void SoundOff();
    void SoundOn();
    void SpeechStop();
    void SpeechPlay(TGameSound* sound, int interrupt);
    int SpeechSetVolume(int volume, int save);
    int SpeechChangeVolume(int step);
    int SpeechOff();
    int SpeechOn();
    void StopChannels();
    int SetEscapeSound(const std::string& stem);
    void EscapeSoundPlay();
    // --- end of sound, music, speech ---

    // --- loading bar (GameAudio.cpp) ---
    // The loading screen, owned with the other screens by the main program; none
    // until it is set, and then MoveBar only takes the window's events.
    ILoadingDisplay* LoadingScreen = nullptr;
    int MoveBar();
    // --- end of loading bar ---

    // --- image and sound banks (Game.cpp) ---
    // The game's banks, made at the image and sound folders by MakeBanks, which points
    // ImageBank and SoundBank at them (a test may point those at banks of its own).
    std::unique_ptr<TImageBank> Images;
    std::unique_ptr<TSoundBank> Sounds;
    void MakeBanks();
    // Frees the banks, and clears ImageBank and SoundBank where they point at them.
    void DropBanks();
    // --- end of image and sound banks ---

    // --- debug panel (GameDebug.cpp) ---
    int Debug = 0;
    TBitmapFont* DebugImageFont = nullptr;
    int DebugImageFontGap = 12;
    bool DebugShadow = true;
    int DebugShowFPSOnly = 0;
    float DebugPanel = 0.4f;
    int Debug1 = 0, Debug2 = 0;
    float Debug3 = 0.0f, Debug4 = 0.0f;
    int DebugDisplayX = 0, DebugDisplayY = 0;
    TDebugVar LogicTime;
    TDebugVar DrawTime;
    TDebugVar CodeTime;
    TFPSCounter FPS;
    bool GraphicPlacement = false;
    int gpX = 0, gpY = 0;
    // Names the timing values for the panel; run by the constructor.
    void DebugCreate();
    // The frame loop's measurement points: LogicTime and DrawTime Start and Calc.
    void DebugLogicStart();
    void DebugLogicCalc();
    void DebugDrawStart();
    void DebugDrawCalc();
    void DebugReset();
    int DebugPrint();
    void SetGP(int x, int y);
    // --- end of debug panel ---

  private:
    // Reset's step: takes over a fresh object's state member by member.
    TGame& operator=(TGame&&);
};

// The one application object. It exists from program start, so every layer and test
// can use it; the main program (and tests that need a fresh one) call Game.Reset().
extern TGame Game;
