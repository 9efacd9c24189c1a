#pragma once
// A logo shown on its own before anything else of the game: it fades in from black,
// stays a moment and fades out again, optionally with a sound and a slowly moving
// picture behind it. It runs outside the frame loop, on polled input, and a key, a click
// or a close request cuts it short.
#include <memory>
#include <string>

#include "app/Fade.h"
#include "app/GameSound.h"
#include "platform/Image.h"

class TSplashScreen {
  public:
    static constexpr float kTimeIn = 2000.0f, kTimeFull = 1000.0f, kTimeOut = 2000.0f; // ms

    plat::ImagePtr Image;
    TGameSoundPtr Sample;
    bool Sound = true; // plays the sound
    float SampleRate = 1.0f;
    bool FadeSound = false; // the sound loops and fades with the picture
    plat::VoiceId Channel = 0;
    TFade fade;
    float TimeIn = kTimeIn, TimeFull = kTimeFull, TimeOut = kTimeOut;
    int OriginalPolledInputState = 0;
    plat::ImagePtr background;
    float BackgroundXSpeed = 0.0f, BackgroundYSpeed = 0.0f, BackgroundZoomSpeed = 0.0f,
          BackgroundFadeTime = 0.0f;

    // The picture and (when soundPath is not empty) the sound; a missing file is fatal.
    // Times of 0 keep the defaults. Switches to polled input until CleanUp.
    void Init(const std::string& picturePath, const std::string& soundPath, bool soundOn, bool fadeSound,
              float timeIn, float timeFull, float timeOut);
    // A time of 0 keeps the current one.
    void InitTimes(float timeIn, float timeFull, float timeOut);
    // Fade in, hold, fade out; 0 when it ran to its end, -1 when it was cut short.
    int DoSplash();
    // Stops the sound and gives the frame loop its input back.
    void CleanUp();
};

// The distribution portal's logo, "Data/portallogo<n>.png" (or .jpg) in the data
// folder, silent; a time of 0 keeps the splash's default. 0 or -1 as DoSplash.
int ShowPortalSplash(int timeIn, int timeFull, int timeOut, int number);
// One splash of a picture and an optional sound (soundPath empty for none).
int ShowSplash(const std::string& picturePath, const std::string& soundPath, bool soundOn, bool fadeSound,
               int timeIn, int timeFull, int timeOut);
