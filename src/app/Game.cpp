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
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/Screen.h"
#include "app/SoundBank.h"
#include "app/Utility.h"
#include "platform/Backend.h"

float Delta = 1.0f;
int DefaultFadeTime = 500;
int FlipSync = 1;
int ScreenWidth = 800;
int ScreenHeight = 600;
int StartupStage = 0;
std::string DefaultVersionNumber = "0.1";

// Defined after the globals above so that its constructor sees them made.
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
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    // So that durations convert before the first timer start.
    FixedRateLogic.CalcMS();
    ExitScreen = std::make_unique<TExitScreen>();
    DebugCreate();
}

// Only memory is freed here: the mixer may already be gone when the program ends.
TGame::~TGame() {
    DropBanks();
}

TGame& TGame::operator=(TGame&&) = default;

void TGame::Reset() {
    DropBanks();
    TGame fresh;
    *this = std::move(fresh);
}

// --- image and sound banks ---

void TGame::MakeBanks() {
    DropBanks();
    Images = std::make_unique<TImageBank>();
    Images->SetPath(ImagePath);
    Sounds = std::make_unique<TSoundBank>();
    Sounds->SetPath(SoundPath);
    ImageBank = Images.get();
    SoundBank = Sounds.get();
}

void TGame::DropBanks() {
    if (Images && ImageBank == Images.get()) ImageBank = nullptr;
    if (Sounds && SoundBank == Sounds.get()) SoundBank = nullptr;
    Images.reset();
    Sounds.reset();
}

// --- data paths ---

void TGame::SetDefaultPaths() {
    SetImagePath(DataPrefix + "Data/graphics");
    SetSoundPath(DataPrefix + "Data/sound");
    SetMusicPath(DataPrefix + "Data/music");
    SetSpeechPath(DataPrefix + "Data/speech");
    SetMenuPath(DataPrefix + "Data/menus");
    SetProfilePath(UseCorrectPath == 1 ? std::string("profiles") : DataPrefix + "Data/profiles");
    SetTextPath(DataPrefix + "Data/text");
    SetLevelsPath(DataPrefix + "Data/levels");
}

void TGame::SetSubPath(const std::string& path) {
    SubPath = path.empty() ? path : AddTrailingSlash(path);
    if (UseCorrectPath == 1) {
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

int TGame::CheckWindow() {
    if (GameTerminated() == -1) return -1;

    if (SuspendedEvent == 1 && Suspended == 0) {
        if ((PauseOnLossOfFocus == 1 || (PauseOnLossOfFullScreenFocus == 1 && FullScreen == 1)) &&
            Paused == 0) {
            Paused = 1;
            Pause();
        }
        if (Paused == 0) {
            PausedMusicState = Music;
            PausedSpeechState = Speech;
            if (Music == 1) MusicOff();
            if (Speech == 1) SpeechOff();
            if (PausedUserFunction) PausedUserFunction();
            SetProcessPriority(0, 0);
        }
        Suspended = 1;
        if (UserSuspendFunction) UserSuspendFunction();
    } else if (SuspendedEvent == 0 && Suspended == 1) {
        if (Paused == 0) {
            if (PausedMusicState == 1) MusicOn();
            if (PausedSpeechState == 1) SpeechOn();
            SetPriority();
        }
        FixedRateLogic.Init();
        Suspended = 0;
        if (UserResumeFunction) UserResumeFunction();
        FlushInput();
    }

    if (Suspended == 0 && Paused == 0) {
        if (Music == 1 && MusicLooped == 0 && !channelPlays(MusicChannel)) MusicStopped = 1;
        if (Speech == 1 && !channelPlays(SpeechChannel)) SpeechStopped = 1;
        MusicFadeInManage();
        MusicFadeOutManage();
    }
    // Idle without using the processor while in the background: the next event (focus
    // back, a restore, a close) ends the wait at once.
    if (Suspended == 1) {
        if (plat::hasBackend())
            plat::backend().window().waitForEvent(kSuspendedWaitMs);
        else
            plat::clock().sleep(1);
    }
    return 1;
}

int TGame::GameTerminated() {
    if (TerminatedEvent != 1) return 1;
    TerminatedEvent = 0;
    if (TerminatedUserFunction && TerminatedUserFunction() != 0) return 1;
    InstantExit = 1;
    return -1;
}

void TGame::SpritePausedCreate(const std::shared_ptr<TGameImage>& picture) {
    SpritePaused = picture;
    if (SpritePaused) SpritePaused->MidHandle(1);
}

void TGame::ShowPaused() {
    if ((Paused == 1 || Suspended == 1) && SpritePaused && plat::hasBackend()) {
        plat::Renderer& r = plat::backend().renderer();
        r.setBlend(plat::Blend::Alpha);
        if (DimWhenPaused == 1) {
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
    Paused = Paused ? 0 : 1;
    if (Paused == 1)
        Pause();
    else
        UnPause();
    FlushInput();
}

void TGame::Pause() {
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    if (Music == 1) MusicOff();
    if (Speech == 1) SpeechOff();
    if (PausedUserFunction) PausedUserFunction();
    SetProcessPriority(0, 0);
}

void TGame::UnPause() {
    if (PausedMusicState == 1) MusicOn();
    if (PausedSpeechState == 1) SpeechOn();
    SetPriority();
    FixedRateLogic.Init();
}

// --- speed modes ---

void TGame::FastOn() {
    Fast = 1;
    LastFlipSync = FlipSync;
    FlipSync = 0;
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
}

void TGame::FastOff() {
    if (Fast != 1) return;
    Fast = 0;
    FlipSync = LastFlipSync;
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
}

void TGame::SlowMotionOn() {
    SlowMotion = 1;
    CurrentSpeed = SlowMotionSpeed;
    FixedRateLogic.Framerate = float(FixedRateLogic.FramerateDefault) * SlowMotionSpeed;
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
}

void TGame::SlowMotionOff() {
    SlowMotion = 0;
    CurrentSpeed = 1.0f;
    FixedRateLogic.Framerate = float(FixedRateLogic.FramerateDefault);
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
}

void TGame::SetFlipSync() {
    FlipSync = VSync != 0 ? 1 : 0;
}

void TGame::FadeOff() {
    NoFade = 1;
}

// --- the frame loop ---

int TGame::MainLogicLoop() {
    FixedRateLogic.Calc();
    if (NoTiming == 1) FixedRateLogic.NumTicks = NoTimingTicks;
    DebugLogicStart();
    double ticks = FixedRateLogic.NumTicks;
    int whole = int(std::floor(ticks));
    for (int i = 1; i <= whole; ++i) {
        FixedRateLogic.SetDelta(1.0f);
        if (LogicWrapper() == -1) return -1;
    }
    double rest = std::fmod(ticks, 1.0);
    if (rest > 0) {
        FixedRateLogic.SetDelta(float(rest));
        if (LogicWrapper() == -1) return -1;
    }
    DebugLogicCalc();
    return 1;
}

int TGame::LogicWrapper() {
    Mouse.ClearMouseHit();
    Mouse.Manage();
    DoPeekEvent();
    if (ReadKeys() == -1) return -1;
    if (InstantExit == 1) return -1;
    if (Paused == 1 || Suspended == 1) return 0;
    GameFade.Manage();
    if (Fading() == 0 || GameFade.AllowAnim == 1) {
        ScreenChange();
        if (InstantExit == 1) return -1;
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
            SuspendedEvent = 1;
            break;
        case plat::Event::FocusGained:
            SuspendedEvent = 0;
            break;
        case plat::Event::CloseRequested:
            TerminatedEvent = 1;
            break;
        case plat::Event::KeyDown:
            if (ev.repeat) break;
            if (ev.key == 13 && (KeyHeldStates[164] || KeyHeldStates[165])) AltEnterHit = 1;
            InputKeyDown(ev.key);
            break;
        case plat::Event::KeyUp:
            InputKeyUp(ev.key);
            break;
        case plat::Event::Char:
            InputChar(int(ev.ch));
            break;
        case plat::Event::MouseDown:
            // Only the last press of a tick counts.
            Mouse.ClearMouseHit();
            if (ev.button == 1) {
                Mouse.b1 = 1;
                Mouse.h1++;
            } else if (ev.button == 2) {
                Mouse.b2 = 1;
                Mouse.h2++;
            } else if (ev.button == 3) {
                Mouse.b3 = 1;
                Mouse.h3++;
            }
            Mouse.CalcButtonTotals();
            break;
        case plat::Event::MouseUp:
            if (ev.button == 1) Mouse.b1 = 0;
            if (ev.button == 2) Mouse.b2 = 0;
            if (ev.button == 3) Mouse.b3 = 0;
            Mouse.CalcButtonTotals();
            if (Mouse.mh > 0 && Mouse.mb == 0) clicked = true;
            break;
        case plat::Event::MouseMove:
            Mouse.x = int(ev.x);
            Mouse.y = int(ev.y);
            break;
        case plat::Event::Wheel:
            Mouse.z += ev.wheel;
            break;
        default:
            break;
        }
    }
    // A windowed game resumes once its window is in front again, even without an event.
    if (FullScreen == 0 && Suspended == 1 && SuspendedEvent == 1 && win.hasFocus() && !win.isMinimised())
        SuspendedEvent = 0;
}

void TGame::ScreenDraw() {
    DebugDrawStart();
    if (NoDraw == 1) {
        NoDraw = 0;
        return;
    }
    if (!plat::hasBackend()) return;
    if (CurrentTScreen) CurrentTScreen->Draw();
    if (!Fading()) ShowPaused();
    if (FadeMouse == 1) Mouse.Draw();
    GameFade.Draw();
    if (Fading()) ShowPaused();
    if (FadeMouse == 0) Mouse.Draw();
    DebugDrawCalc();
    DebugPrint();
    PostDraw();
}

void TGame::PostDraw() {
    FlipScreen();
}

void TGame::ScreenChange() {
    if (GameFade.GetDone() != 1 || GameFade.Out != 1) return;
    if (CurrentTScreen && CurrentTScreen->StopKill != 1) CurrentTScreen->Kill();
    if (!DestinationTScreen) {
        ReportError("Screen '" + (CurrentTScreen ? CurrentTScreen->name : std::string()) +
                        "' does not have a destination screen set!",
                    1);
        return;
    }
    LastTScreen = CurrentTScreen;
    if (DestinationTScreen == ExitScreen.get()) {
        InstantExit = 1;
        CurrentTScreen = ExitScreen.get();
    } else {
        DestinationTScreen->PreStart();
    }
    FlushInput();
}

bool TGame::ChangeScreen(TScreen* to, const TScreenChangeOptions& how) {
    if (Fading()) return false;
    DestinationTScreen = to;
    if (how.AtOnce) NoFade = 1; // the fade-out finishes as it starts
    const int ms = how.FadeMs > 0 ? how.FadeMs : DefaultFadeTime;
    GameFade.Init(float(ms), 1, how.FadeMusic ? MusicChannel : 0, how.AllowAnim ? 1 : 0, 0, nullptr);
    if (how.AtOnce) ScreenChange();
    return true;
}

TScreenChangeOptions TGame::EscapeChange(int ms) const {
    return {.FadeMs = ms, .FadeMusic = FadeMusic == 1, .AtOnce = false, .AllowAnim = true};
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
        m->stop(MusicChannel);
        m->stop(SpeechChannel);
        m->stop(EscapeChannel);
    }
    MusicChannel = SpeechChannel = EscapeChannel = 0;
    ChannelsKill();
}
