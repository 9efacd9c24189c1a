/*
 * Shows one picture from black to black and holds up its caller until that is done. Init loads the
 * files and switches to polled input, and DoSplash plays the fades and calls CleanUp on each way
 * out, which restores the input. An Init must therefore be followed by DoSplash or CleanUp.
 */
#include "flow/front/SplashScreen.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/Files.h"

void TSplashScreen::Init(const std::string& picturePath, const std::string& soundPath, bool soundOn,
                         bool fadeSound, float timeIn, float timeFull, float timeOut) {
    Image = LoadImageChecked(picturePath, 0);
    if (Image && plat::hasBackend()) plat::backend().renderer().precache(*Image);
    if (!soundPath.empty()) {
        Sample = std::make_shared<TGameSound>();
        Sample->sound = LoadSoundChecked(soundPath, fadeSound ? 1 : 0);
        Sample->Flags = fadeSound ? SOUND_LOOP : 0;
    }
    InitTimes(timeIn, timeFull, timeOut);
    Sound = soundOn;
    FadeSound = fadeSound;
    FlushInput();
    // Remembered before the switch: if polled input was already on, CleanUp leaves it on.
    OriginalPolledInputState = PolledInputActive;
    UsePolledInput();
}

// Zero means keep, so a phase cannot be set to no length: 500, 0, 500 on a new splash gives 500,
// 1000, 500.
void TSplashScreen::InitTimes(float timeIn, float timeFull, float timeOut) {
    if (timeIn != 0.0f) TimeIn = timeIn;
    if (timeFull != 0.0f) TimeFull = timeFull;
    if (timeOut != 0.0f) TimeOut = timeOut;
}

int TSplashScreen::DoSplash() {
    // Its waits run on the clock, which a headless run only moves from a test's script.
    if (!plat::hasBackend() || plat::backend().headless()) {
        // Needed although nothing was shown, because Init has already switched the input.
        CleanUp();
        return 0;
    }
    ClearScreen(0, 0, 0);
    FlipScreen(Game.FlipSync);
    const bool withSound = Sample && Sample->sound && Sound && Game.Audio.Sound == 1;
    if (withSound && FadeSound) {
        // Silent at first: the fade brings it up with the picture.
        ChannelCue(Channel, Sample->sound, true, 0.0f, 0.0f, SampleRate);
        ChannelStart(Channel);
    } else if (withSound) {
        // The volume setting is a percentage: 80 becomes 0.8.
        ChannelCue(Channel, Sample->sound, false, float(Game.Audio.SoundVolume) / 100.0f, 0.0f, SampleRate);
        ChannelStart(Channel);
    }
    if (background) {
        fade.Background = background;
        fade.BackgroundXSpeed = BackgroundXSpeed;
        fade.BackgroundYSpeed = BackgroundYSpeed;
        fade.BackgroundZoomSpeed = BackgroundZoomSpeed;
        fade.BackgroundFadeTime = BackgroundFadeTime;
    }
    // Only a fading sound is handed to the fade; a one-shot sound keeps its own volume.
    fade.Init(TimeIn, Image, FadeSound ? Channel : 0);
    fade.CentreImage();
    int result = 0;
    // If the fade-in is cut short the hold is skipped too, and either cut also skips the fade-out.
    if (!fade.FadeDo(0) || !fade.WaitForTime(TimeFull)) {
        result = -1;
    } else {
        fade.Reset();
        fade.Length = TimeOut;
        if (!fade.FadeDo(1)) result = -1;
    }
    // A splash cut short still has its picture up, so the screen is blacked here.
    ClearScreen(0, 0, 0);
    FlipScreen(Game.FlipSync);
    CleanUp();
    return result;
}

void TSplashScreen::CleanUp() {
    if (Channel != 0) ChannelStop(Channel);
    ResetDrawState();
    FlushInput();
    // Input is flushed on both sides of the switch, so the key that ended the splash does not
    // reach the next screen.
    if (OriginalPolledInputState == 0) UseFrameworkInput();
    FlushInput();
}

int ShowSplash(const std::string& picturePath, const std::string& soundPath, bool soundOn, bool fadeSound,
               int timeIn, int timeFull, int timeOut) {
    TSplashScreen splash;
    splash.Init(picturePath, soundPath, soundOn, fadeSound, float(timeIn), float(timeFull), float(timeOut));
    return splash.DoSplash();
}

// Number 0 gives "portallogo", 2 gives "portallogo2". The png wins if both exist; if neither does,
// the jpg path is passed on and fails in loading.
int ShowPortalSplash(int timeIn, int timeFull, int timeOut, int number) {
    const std::string stem =
        Game.DataPrefix + "Data/portallogo" + (number != 0 ? std::to_string(number) : "");
    const std::string png = stem + ".png";
    return ShowSplash(plat::fileExists(png) ? png : stem + ".jpg", "", true, false, timeIn, timeFull,
                      timeOut);
}
