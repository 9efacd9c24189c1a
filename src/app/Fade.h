#pragma once
// A blocking fade of one picture over a cleared screen, optionally over a
// scrolling, zooming background. It runs its own loop on the millisecond clock
// until it ends or a key or click cuts it short; its caller switches to polled
// input first, since the frame loop does not run meanwhile.
#include "app/SoundChannel.h"
#include "platform/Image.h"

class TFade {
  public:
    plat::VoiceId Channel = 0; // follows the fade with the sound volume
    plat::ImagePtr Image;
    int X = 0, Y = 0;
    float Length = 0.0f;    // ms
    double StartTime = 0.0; // ms clock
    float Elapsed = 0.0f;
    float Ratio = 0.0f; // alpha of the picture
    double LastTime = 0.0;
    plat::ImagePtr Background;
    float BackgroundX = 0.0f, BackgroundY = 0.0f;
    float BackgroundZoom = 1.0f;
    float BackgroundXSpeed = 0.0f, BackgroundYSpeed = 0.0f, BackgroundZoomSpeed = 0.0f; // per second
    float BackgroundFadeTime = 0.0f;                                                    // ms
    float BackgroundAlpha = 0.0f;
    int Out = 0; // 0 fade in, 1 fade out, -1 hold

    void Init(float ms, plat::ImagePtr picture, plat::VoiceId channel);
    void Reset();
    void CentreImage();
    // True when it ran to the end, false when a key or click cut it short.
    bool FadeDo(int out);
    void MoveBackground(double now, float elapsed);
    // True when the time passed, false when a key or click cut it short.
    bool WaitForTime(float ms);
    void Draw();
    int Full();
    int Zero();
};
