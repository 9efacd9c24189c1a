// The per-tick key handling of the application object: close requests, pause,
// Esc, Alt+Enter and the framework's hotkeys.
#include <algorithm>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Screen.h"
#include "app/Utility.h"
#include "platform/Backend.h"

namespace {

// Windows virtual-key codes; Shift, Ctrl and Alt have separate left and right codes, so a modifier
// test must ask for both.
constexpr int kEsc = 27, kEnter = 13;
constexpr int kLShift = 160, kRShift = 161, kLCtrl = 162, kRCtrl = 163, kLAlt = 164, kRAlt = 165;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Esc, in order of precedence: a running fade, then the pause, then a screen that
// handles Esc itself, then the screen's Esc destination.
void handleEscape(TGame& g) {
    if (g.Fading()) {
        // Only a fade-in is marked as aborted, and before Finish runs, so the marks are in place
        // by then; a fade-out is just brought to its end.
        if (!g.GameFade.Out) {
            g.GameFade.FadeInAborted = true;
            g.GameFade.AbortKey = 0;
        }
        g.GameFade.Finish();
    } else if (g.Paused) {
        g.Paused = false;
        g.UnPause();
        FlushInput();
    } else if (g.IgnoreEscapeKey) {
        PutBackKeyHit(kEsc); // put back for the screen's own logic
    } else {
        g.Audio.EscapeSoundPlay();
        // The screen starts the change to where Esc leads; a fade-out always sets FadeMusic again.
        if (g.CurrentTScreen)
            g.CurrentTScreen->SetEscDestination();
        else
            g.ChangeScreen(g.ExitScreen.get(), g.EscapeChange());
    }
}

// The quit key cannot be refused, but saves what a close request saves.
void saveAsOnClose(TGame& g) {
    g.RunTerminatedUserFunction();
}

} // namespace

// Returns -1 when the game is to end at once, 0 when BlockKeys stops the pass and 1 after a full
// pass. A close request that can fade does not return: it starts the change to ExitScreen and the
// pass goes on.
int TGame::ReadKeys() {
    if (!CheckWindow()) {
        // Paused or in the background the exit fade would never advance: end at once.
        if (!FadeOnExit || Paused || Suspended) return -1;
        InstantExit = false;
        // A running fade would ignore the exit fade and the request would be lost: end it first.
        if (Fading()) {
            GameFade.Finish();
            GameFade.GetDone();
        }
        ChangeScreen(ExitScreen.get(), {.FadeMusic = true});
    }

    // Stands before the BlockKeys test, so a click can end a pause even while keys are blocked;
    // the Paused test keeps a click from starting one.
    if (Paused && Mouse.GetMh(1) > 0) TogglePause();
    if (BlockKeys) return 0;

    if (!IgnorePauseKey && GameKeyHit(HotkeyPause)) TogglePause();
    if (GameKeyHit(kEsc)) handleEscape(*this);
    // The flag and the held keys share one branch, so a tick that sees both toggles once.
    if (AltEnterHit || ((GameKeyDown(kLAlt) || GameKeyDown(kRAlt)) && GameKeyDown(kEnter))) {
        AltEnterHit = false;
        Window.ToggleFullScreen();
        GameFlushKeys();
    }

    // The checks inside are separate ifs, so one tick can act on several hotkeys. Pause, Esc,
    // Alt+Enter and the debug key stand outside and do not depend on this flag.
    if (!IgnoreFrameworkKeys) {
        if (GameKeyHit(HotkeyVolumeDown)) {
            Audio.SoundChangeVolume(-10);
            Audio.MusicChangeVolume(-10);
            Audio.SpeechChangeVolume(-10);
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyVolumeUp)) {
            Audio.SoundChangeVolume(10);
            Audio.MusicChangeVolume(10);
            Audio.SpeechChangeVolume(10);
            GameFlushKeys();
        }
        if ((GameKeyDown(kLCtrl) || GameKeyDown(kRCtrl)) && GameKeyHit(HotkeyQuit)) {
            InstantExit = true;
            saveAsOnClose(*this);
        }
        if (GameKeyHit(HotkeyFullScreen)) {
            Window.ToggleFullScreen();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyMinimise)) {
            MinimiseWindow();
            // FlipSync is -1 just for this PostDraw and then gets its old value back, so
            // minimising keeps the chosen mode.
            int saved = FlipSync;
            FlipSync = -1;
            PostDraw();
            FlipSync = saved;
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyMusic)) {
            Audio.ToggleMusic();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeySound)) {
            Audio.ToggleSound();
            GameFlushKeys();
        }
        if (Diagnostics.Debug == 1 && GameKeyHit(HotkeyFast)) {
            // Switching fast on switches slow motion off, and the other way round below; switching
            // one off leaves the other alone.
            if (!Fast) {
                FastOn();
                SlowMotionOff();
            } else {
                FastOff();
            }
            GameFlushKeys();
        }
        if (Diagnostics.Debug == 1 && GameKeyHit(HotkeySlowMotion)) {
            if (!SlowMotion) {
                SlowMotionOn();
                FastOff();
            } else {
                SlowMotionOff();
            }
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyScreenshot)) Window.TakeScreenshot();
        if (Diagnostics.Debug == 1 && GameKeyHit(HotkeyFlipSync)) {
            // Steps through -1, 0 and 1: from 1 the increment gives 2, which wraps to -1.
            FlipSync++;
            if (FlipSync == 2) FlipSync = -1;
            GameFlushKeys();
        }
        if (Diagnostics.Debug == 1 && GameKeyHit(HotkeyNoTiming)) {
            NoTiming = NoTiming ? 0 : 1;
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyVSync)) {
            Window.ToggleVSync();
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeyDriver)) {
            Window.SetDriver(Window.Driver == 0 ? 1 : 0);
            GameFlushKeys();
        }
        if (GameKeyHit(HotkeySoundDriver)) {
            // "None" joins the round at Caudamix; a name outside these four matches no branch and
            // the driver stays as it is.
            if (Audio.SoundDriver == "Caudamix")
                Audio.ChangeSoundDriver("DirectSound", true);
            else if (Audio.SoundDriver == "DirectSound")
                Audio.ChangeSoundDriver("OpenAL Generic Software", true);
            else if (Audio.SoundDriver == "OpenAL Generic Software" || Audio.SoundDriver == "None")
                Audio.ChangeSoundDriver("Caudamix", true);
            GameFlushKeys();
        }
    }

    // Tested after the hotkeys above, so those that need Debug to be 1 can answer from the next
    // call on, not in the one that switches it on.
    if (!IgnoreDebugKey && GameKeyHit(HotkeyDebug)) {
        Diagnostics.Debug = Diagnostics.Debug ? 0 : 1;
        if (Diagnostics.Debug == 1) {
            Diagnostics.DebugReset();
            Diagnostics.DebugLogicStart();
            Diagnostics.DebugShowFPSOnly = (GameKeyDown(kLShift) || GameKeyDown(kRShift)) ? 1 : 0;
        }
        GameFlushKeys();
    }

    if (Diagnostics.GraphicPlacement) {
        if (GameKeyHit(kLeft)) Diagnostics.gpX--;
        if (GameKeyHit(kRight)) Diagnostics.gpX++;
        if (GameKeyHit(kUp)) Diagnostics.gpY--;
        if (GameKeyHit(kDown)) Diagnostics.gpY++;
    }

    // Comes last, after any flush above; the early return for BlockKeys skips it too.
    if (!Paused && !Suspended && CurrentTScreen) CurrentTScreen->SpecificKeys();
    return 1;
}

void TGame::RestoreMouseCoords() {
    if (Window.FullScreen == 1) {
        // At a width of 800, an x of 805 becomes 799 and -3 becomes 0. The width and height must
        // be at least 1, or std::clamp gets an upper bound below its lower one.
        Mouse.x = std::clamp(Mouse.x, 0, ScreenWidth - 1);
        Mouse.y = std::clamp(Mouse.y, 0, ScreenHeight - 1);
    }
    if (plat::hasBackend() && plat::backend().window().isOpen())
        plat::backend().window().warpPointer(float(Mouse.x), float(Mouse.y));
}
