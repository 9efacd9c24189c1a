// The per-tick key handling of the application object: close requests, pause,
// Esc, Alt+Enter and the framework's hotkeys.
#include <algorithm>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Screen.h"
#include "app/Utility.h"
#include "platform/Backend.h"

namespace {

constexpr int kEsc = 27, kEnter = 13;
constexpr int kLShift = 160, kRShift = 161, kLCtrl = 162, kRCtrl = 163, kLAlt = 164, kRAlt = 165;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Esc, in order of precedence: a running fade, then the pause, then a screen that
// handles Esc itself, then the screen's Esc destination.
void handleEscape(TGame& g) {
    if (g.Fading()) {
        if (g.GameFade.Out == 0) {
            g.GameFade.FadeInAborted = 1;
            g.GameFade.AbortKey = 0;
        }
        g.GameFade.Finish();
    } else if (g.Paused == 1) {
        g.Paused = 0;
        g.UnPause();
        FlushInput();
    } else if (g.IgnoreEscapeKey == 1) {
        KeyHitCounts[kEsc] = 1; // put back for the screen's own logic
    } else {
        g.EscapeSoundPlay();
        // The screen starts the change to where Esc leads; a fade-out always sets FadeMusic again.
        if (g.CurrentTScreen)
            g.CurrentTScreen->SetEscDestination();
        else
            g.ChangeScreen(g.ExitScreen.get(), g.EscapeChange());
    }
}

// The quit key cannot be refused, but saves what a close request saves.
void saveAsOnClose(TGame& g) {
    if (g.TerminatedUserFunction) g.TerminatedUserFunction();
}

} // namespace

int TGame::ReadKeys() {
    if (CheckWindow() == -1) {
        // Paused or in the background the exit fade would never advance: end at once.
        if (FadeOnExit != 1 || Paused == 1 || Suspended == 1) return -1;
        InstantExit = 0;
        // A running fade would ignore the exit fade and the request would be lost: end it first.
        if (Fading()) {
            GameFade.Finish();
            GameFade.GetDone();
        }
        ChangeScreen(ExitScreen.get(), {.FadeMusic = true});
    }

    if (Paused == 1 && Mouse.GetMh(1) > 0) TogglePause();
    if (BlockKeys == 1) return 0;

    if (IgnorePauseKey == 0 && GameKeyHit(HotkeyPause)) TogglePause();
    if (GameKeyHit(kEsc)) handleEscape(*this);
    if (AltEnterHit == 1 || ((GameKeyDown(kLAlt) || GameKeyDown(kRAlt)) && GameKeyDown(kEnter))) {
        AltEnterHit = 0;
        ToggleFullScreen();
        GameFlushKeys();
    }

    if (IgnoreFrameworkKeys == 0) {
        if (GameKeyHit(HotkeyVolumeDown)) {
            SoundChangeVolume(-10);
            MusicChangeVolume(-10);
            SpeechChangeVolume(-10);
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyVolumeUp)) {
            SoundChangeVolume(10);
            MusicChangeVolume(10);
            SpeechChangeVolume(10);
            GameFlushKeys();
        }
        if ((GameKeyDown(kLCtrl) || GameKeyDown(kRCtrl)) && GameKeyHit(HotkeyQuit)) {
            InstantExit = 1;
            saveAsOnClose(*this);
        }
        if (GameKeyHit(HotkeyFullScreen)) {
            ToggleFullScreen();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyMinimise)) {
            MinimiseWindow();
            int saved = FlipSync;
            FlipSync = -1;
            PostDraw();
            FlipSync = saved;
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyMusic)) {
            ToggleMusic();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeySound)) {
            ToggleSound();
            GameFlushKeys();
        }
        if (Debug == 1 && GameKeyHit(HotkeyFast)) {
            if (Fast == 0) {
                FastOn();
                SlowMotionOff();
            } else {
                FastOff();
            }
            GameFlushKeys();
        }
        if (Debug == 1 && GameKeyHit(HotkeySlowMotion)) {
            if (SlowMotion == 0) {
                SlowMotionOn();
                FastOff();
            } else {
                SlowMotionOff();
            }
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyScreenshot)) TakeScreenshot();
        if (Debug == 1 && GameKeyHit(HotkeyFlipSync)) {
            FlipSync++;
            if (FlipSync == 2) FlipSync = -1;
            GameFlushKeys();
        }
        if (Debug == 1 && GameKeyHit(HotkeyNoTiming)) {
            NoTiming = NoTiming ? 0 : 1;
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyVSync)) {
            ToggleVSync();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyDriver)) {
            SetDriver(Driver == 0 ? 1 : 0);
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeySoundDriver)) {
            if (SoundDriver == "Caudamix")
                ChangeSoundDriver("DirectSound", 1);
            else if (SoundDriver == "DirectSound")
                ChangeSoundDriver("OpenAL Generic Software", 1);
            else if (SoundDriver == "OpenAL Generic Software" || SoundDriver == "None")
                ChangeSoundDriver("Caudamix", 1);
            GameFlushKeys();
        }
    }

    if (IgnoreDebugKey == 0 && GameKeyHit(HotkeyDebug)) {
        Debug = Debug ? 0 : 1;
        if (Debug == 1) {
            DebugReset();
            DebugLogicStart();
            DebugShowFPSOnly = (GameKeyDown(kLShift) || GameKeyDown(kRShift)) ? 1 : 0;
        }
        GameFlushKeys();
    }

    if (GraphicPlacement == 1) {
        if (GameKeyHit(kLeft)) gpX--;
        if (GameKeyHit(kRight)) gpX++;
        if (GameKeyHit(kUp)) gpY--;
        if (GameKeyHit(kDown)) gpY++;
    }

    if (Paused == 0 && Suspended == 0 && CurrentTScreen) CurrentTScreen->SpecificKeys();
    return 1;
}

void TGame::RestoreMouseCoords() {
    if (FullScreen == 1) {
        Mouse.x = std::clamp(Mouse.x, 0, ScreenWidth - 1);
        Mouse.y = std::clamp(Mouse.y, 0, ScreenHeight - 1);
    }
    if (plat::hasBackend() && plat::backend().window().isOpen())
        plat::backend().window().warpPointer(float(Mouse.x), float(Mouse.y));
}
