// The application object: defaults, data paths, the frame loop, pause, focus loss
// and close requests, the speed modes and the time conversions.
#include "app/Game.h"

#include <cmath>

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/ExitScreen.h"
#include "app/Framework.h"
#include "app/GameSound.h"
#include "app/HeldBackPress.h"
#include "app/Input.h"
#include "app/LoadingDisplay.h"
#include "app/Screen.h"
#include "app/Utility.h"
#include "platform/Backend.h"

float Delta = 1.0f;

// The one application object, which the main program resets before it starts.
TGame Game;

namespace {

// How long the game in the background waits for the window system at a time.
constexpr int kSuspendedWaitMs = 250;

plat::Mixer* mixer() {
    return plat::hasBackend() ? &plat::backend().mixer() : nullptr;
}

bool channelPlays(plat::VoiceId v) {
    plat::Mixer* m = mixer();
    return m && v != 0 && m->isPlaying(v);
}

} // namespace

TGame::TGame() {
    VersionNumber = DefaultVersionNumber;
    PausedMusicState = Audio.Music == 1;
    PausedSpeechState = Audio.Speech == 1;
    // So that durations convert before the first timer start.
    FixedRateLogic.CalcMS();
    ExitScreen = std::make_unique<TExitScreen>();
}

TGame::~TGame() = default;

TGame& TGame::operator=(TGame&&) noexcept = default;

void TGame::Reset() {
    TGame fresh;
    fresh.DefaultVersionNumber = DefaultVersionNumber;
    fresh.VersionNumber = DefaultVersionNumber;
    fresh.DefaultFadeTime = DefaultFadeTime;
    *this = std::move(fresh);
}

// --- data paths ---

void TGame::SetDefaultPaths() {
    SetImagePath(DataPrefix + "Data/graphics");
    SetSoundPath(DataPrefix + "Data/sound");
    SetMusicPath(DataPrefix + "Data/music");
    SetSpeechPath(DataPrefix + "Data/speech");
    SetMenuPath(DataPrefix + "Data/menus");
    SetProfilePath(UseCorrectPath ? std::string("profiles") : DataPrefix + "Data/profiles");
    SetTextPath(DataPrefix + "Data/text");
    SetLevelsPath(DataPrefix + "Data/levels");
}

void TGame::SetSubPath(const std::string& path) {
    SubPath = path.empty() ? path : AddTrailingSlash(path);
    if (UseCorrectPath) {
        SubPath = GetSpecialFolderPath(CSIDL_COMMON_APPDATA) + SubPath;
        ApplySubPath();
    }
    SetErrorLogFolder(SubPath);
}

void TGame::SetSubPathWrapper(const std::string& path) {
    SetDefaultPaths();
    SetSubPath(path);
}

void TGame::ApplySubPath() {
    ProfilePath = SubPath + ProfilePath;
}

void TGame::SetImagePath(const std::string& path) {
    ImagePath = AddTrailingSlash(path);
}
void TGame::SetSoundPath(const std::string& path) {
    SoundPath = AddTrailingSlash(path);
}
void TGame::SetMusicPath(const std::string& path) {
    MusicPath = AddTrailingSlash(path);
}
void TGame::SetSpeechPath(const std::string& path) {
    SpeechPath = AddTrailingSlash(path);
}
void TGame::SetMenuPath(const std::string& path) {
    MenuPath = AddTrailingSlash(path);
}
void TGame::SetProfilePath(const std::string& path) {
    ProfilePath = AddTrailingSlash(path);
}
void TGame::SetTextPath(const std::string& path) {
    TextPath = AddTrailingSlash(path);
}
void TGame::SetLevelsPath(const std::string& path) {
    LevelsPath = AddTrailingSlash(path);
}

// --- focus, close requests and pause ---

bool TGame::CheckWindow() {
    if (GameTerminated()) return false;

    if (SuspendedEvent && !Suspended) {
        if ((PauseOnLossOfFocus || (PauseOnLossOfFullScreenFocus && Window.FullScreen == 1)) && !Paused) {
            Paused = true;
            Pause();
        }
        if (!Paused) {
            PausedMusicState = Audio.Music == 1;
            PausedSpeechState = Audio.Speech == 1;
            if (Audio.Music == 1) Audio.MusicOff();
            if (Audio.Speech == 1) Audio.SpeechOff();
            if (PausedUserFunction) PausedUserFunction();
            SetProcessPriority(0, 0);
        }
        Suspended = true;
        if (UserSuspendFunction) UserSuspendFunction();
    } else if (!SuspendedEvent && Suspended) {
        if (!Paused) {
            if (PausedMusicState) Audio.MusicOn();
            if (PausedSpeechState) Audio.SpeechOn();
            Window.SetPriority();
        }
        FixedRateLogic.Init();
        Suspended = false;
        if (UserResumeFunction) UserResumeFunction();
        FlushInput();
    }

    if (!Suspended && !Paused) {
        if (Audio.Music == 1 && Audio.MusicLooped == 0 && !channelPlays(Audio.MusicChannel))
            Audio.MusicStopped = true;
        if (Audio.Speech == 1 && !channelPlays(Audio.SpeechChannel)) Audio.SpeechStopped = true;
        Audio.MusicFadeInManage();
        Audio.MusicFadeOutManage();
    }
    // Idle without using the processor while in the background: the next event (focus
    // back, a restore, a close) ends the wait at once.
    if (Suspended) {
        if (plat::hasBackend())
            plat::backend().window().waitForEvent(kSuspendedWaitMs);
        else
            plat::clock().sleep(1);
    }
    return true;
}

bool TGame::GameTerminated() {
    if (!TerminatedEvent) return false;
    TerminatedEvent = false;
    if (RunTerminatedUserFunction() != 0) return false;
    InstantExit = true;
    return true;
}

int TGame::RunTerminatedUserFunction() {
    if (!TerminatedUserFunction) return 0;
    // One close ends the game, whatever a failed save has to say (a full disk).
    const int box = ErrorBoxEnabled;
    ErrorBoxEnabled = 0;
    const int result = TerminatedUserFunction();
    ErrorBoxEnabled = box;
    // What it had to say is in the log and on the error stream; a game that plays on after
    // all shows it in the box as well.
    if (result != 0)
        ShowWaitingReports();
    else
        DropWaitingReports();
    return result;
}

void TGame::SpritePausedCreate(const std::shared_ptr<TGameImage>& picture) {
    SpritePaused = picture;
    if (SpritePaused) SpritePaused->MidHandle(1);
}

void TGame::ShowPaused() {
    if ((Paused || Suspended) && SpritePaused && plat::hasBackend()) {
        plat::Renderer& r = plat::backend().renderer();
        r.setBlend(plat::Blend::Alpha);
        if (DimWhenPaused) {
            r.setColor(0, 0, 0);
            r.setAlpha(0.5f);
            r.drawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
        }
        r.setColor(255, 255, 255);
        r.setAlpha(1.0f);
        SpritePaused->Draw(float(ScreenWidth / 2), float(ScreenHeight / 2));
    }
}

void TGame::TogglePause() {
    Paused = !Paused;
    if (Paused)
        Pause();
    else
        UnPause();
    FlushInput();
}

void TGame::Pause() {
    PausedMusicState = Audio.Music == 1;
    PausedSpeechState = Audio.Speech == 1;
    if (Audio.Music == 1) Audio.MusicOff();
    if (Audio.Speech == 1) Audio.SpeechOff();
    if (PausedUserFunction) PausedUserFunction();
    SetProcessPriority(0, 0);
}

void TGame::UnPause() {
    if (PausedMusicState) Audio.MusicOn();
    if (PausedSpeechState) Audio.SpeechOn();
    Window.SetPriority();
    FixedRateLogic.Init();
}

// --- speed modes ---

void TGame::FastOn() {
    Fast = true;
    LastFlipSync = FlipSync;
    FlipSync = 0;
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
}

void TGame::FastOff() {
    if (!Fast) return;
    Fast = false;
    FlipSync = LastFlipSync;
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
}

void TGame::SlowMotionOn() {
    SlowMotion = true;
    CurrentSpeed = SlowMotionSpeed;
    FixedRateLogic.Framerate = float(FixedRateLogic.FramerateDefault) * SlowMotionSpeed;
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
}

void TGame::SlowMotionOff() {
    SlowMotion = false;
    CurrentSpeed = 1.0f;
    FixedRateLogic.Framerate = float(FixedRateLogic.FramerateDefault);
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
}

void TGame::SetFlipSync() {
    FlipSync = Window.VSync != 0 ? 1 : 0;
}

void TGame::FadeOff() {
    NoFade = true;
}

// --- the frame loop ---

bool TGame::MainLogicLoop() {
    FixedRateLogic.Calc();
    if (NoTiming == 1) FixedRateLogic.NumTicks = NoTimingTicks;
    Diagnostics.DebugLogicStart();
    double ticks = FixedRateLogic.NumTicks;
    int whole = int(std::floor(ticks));
    for (int i = 1; i <= whole; ++i) {
        FixedRateLogic.SetDelta(1.0f);
        if (LogicWrapper() == -1) return false;
    }
    double rest = std::fmod(ticks, 1.0);
    if (rest > 0) {
        FixedRateLogic.SetDelta(float(rest));
        if (LogicWrapper() == -1) return false;
    }
    Diagnostics.DebugLogicCalc();
    return true;
}

int TGame::LogicWrapper() {
    Mouse.ClearMouseHit();
    Mouse.Manage();
    DoPeekEvent();
    if (ReadKeys() == -1) return -1;
    if (InstantExit) return -1;
    if (Paused || Suspended) return 0;
    GameFade.Manage();
    if (!Fading() || GameFade.AllowAnim) {
        ScreenChange();
        if (InstantExit) return -1;
        if (CurrentTScreen) CurrentTScreen->Logic();
    }
    return 1;
}

std::optional<plat::Event>& HeldBackPress() {
    static std::optional<plat::Event> press;
    return press;
}

void TGame::DoPeekEvent() {
    if (!plat::hasBackend()) return;
    plat::Window& win = plat::backend().window();
    plat::Event ev;
    bool clicked = false; // a press of this tick has been let go
    for (;;) {
        if (std::optional<plat::Event>& held = HeldBackPress(); held) {
            ev = *held;
            held.reset();
        } else if (!win.pollEvent(ev)) {
            break;
        }
        if (clicked && (ev.type == plat::Event::MouseDown || ev.type == plat::Event::MouseMove)) {
            // Taken now, a press would replace the click before it and a move would put
            // that click at the later place: the rest waits for the next tick.
            HeldBackPress() = ev;
            break;
        }
        switch (ev.type) {
        case plat::Event::FocusLost:
        case plat::Event::Minimised:
            SuspendedEvent = true;
            break;
        case plat::Event::FocusGained:
            SuspendedEvent = false;
            break;
        case plat::Event::CloseRequested:
            TerminatedEvent = true;
            break;
        case plat::Event::KeyDown:
            if (ev.repeat) break;
            if (ev.key == 13 && AltHeld()) AltEnterHit = true;
            InputKeyDown(ev.key);
            break;
        case plat::Event::KeyUp:
            InputKeyUp(ev.key);
            break;
        case plat::Event::Char:
            InputChar(int(ev.ch));
            break;
        case plat::Event::MouseDown:
            InputMouseDown(ev.button);
            break;
        case plat::Event::MouseUp:
            if (InputMouseUp(ev.button)) clicked = true;
            break;
        case plat::Event::MouseMove:
            InputMouseMove(int(ev.x), int(ev.y));
            break;
        case plat::Event::Wheel:
            InputWheel(ev.wheel);
            break;
        default:
            break;
        }
    }
    // A windowed game resumes once its window is in front again, even without an event.
    if (Window.FullScreen == 0 && Suspended && SuspendedEvent && win.hasFocus() && !win.isMinimised())
        SuspendedEvent = false;
}

void TGame::ScreenDraw() {
    Diagnostics.DebugDrawStart();
    if (NoDraw) {
        NoDraw = false;
        return;
    }
    if (!plat::hasBackend()) return;
    if (CurrentTScreen) CurrentTScreen->Draw();
    if (!Fading()) ShowPaused();
    if (FadeMouse) Mouse.Draw();
    GameFade.Draw();
    if (Fading()) ShowPaused();
    if (!FadeMouse) Mouse.Draw();
    Diagnostics.DebugDrawCalc();
    Diagnostics.DebugPrint();
    PostDraw();
}

void TGame::PostDraw() {
    FlipScreen(FlipSync);
}

void TGame::ScreenChange() {
    if (!GameFade.GetDone() || !GameFade.Out) return;
    if (CurrentTScreen && !CurrentTScreen->StopKill) CurrentTScreen->Kill();
    if (!DestinationTScreen) {
        ReportError("Screen '" + (CurrentTScreen ? CurrentTScreen->name : std::string()) +
                        "' does not have a destination screen set!",
                    1);
        return;
    }
    LastTScreen = CurrentTScreen;
    if (DestinationTScreen == ExitScreen.get()) {
        InstantExit = true;
        CurrentTScreen = ExitScreen.get();
    } else {
        DestinationTScreen->PreStart();
    }
    FlushInput();
}

bool TGame::ChangeScreen(TScreen* to, const TScreenChangeOptions& how) {
    if (Fading()) return false;
    DestinationTScreen = to;
    if (how.AtOnce) NoFade = true; // the fade-out finishes as it starts
    const int ms = how.FadeMs > 0 ? how.FadeMs : DefaultFadeTime;
    GameFade.Init(
        float(ms),
        {.Out = true, .Channel = how.FadeMusic ? Audio.MusicChannel : 0, .AllowAnim = how.AllowAnim});
    if (how.AtOnce) ScreenChange();
    return true;
}

TScreenChangeOptions TGame::EscapeChange(int ms) const {
    return {.FadeMs = ms, .FadeMusic = FadeMusic, .AtOnce = false, .AllowAnim = true};
}

// --- time conversions ---

float TGame::CalcAnimLength(int ms) const {
    return float(ms) / FixedRateLogic.MS / CurrentSpeed;
}

float TGame::CalcAnimLengthFromFloat(float ms) const {
    return ms / FixedRateLogic.MS / CurrentSpeed;
}

int TGame::CalcMilliSecsFromFrames(int ticks) const {
    return int(float(ticks) * FixedRateLogic.MS * CurrentSpeed);
}

void TGame::Kill() {
    if (plat::Mixer* m = mixer()) {
        m->stop(Audio.MusicChannel);
        m->stop(Audio.SpeechChannel);
        m->stop(Audio.EscapeChannel);
    }
    Audio.MusicChannel = Audio.SpeechChannel = Audio.EscapeChannel = 0;
    Audio.ChannelsKill();
}

// --- loading bar ---

void TGame::MoveBar() {
    // The frame loop does not run while the resources load: take the window's
    // events here so that it stays responsive. What they bring is forgotten when
    // the bar is full.
    DoPeekEvent();
    if (!LoadingScreen) return;
    LoadingScreen->Progress();
    if (!LoadingScreen->BarFrameDue()) return;
    LoadingScreen->Draw();
    // The next step starts at once: holding the display's rate here would put the
    // loading to sleep for most of each refresh.
    FlipScreenAtOnce();
}
