#pragma once
#include "platform/Audio.h"

class TGameChannel;

// The screen fade to and from black behind which every screen change happens.
// How a screen's fade-in from black runs, beyond its length.
struct TFadeInOptions {
    bool AllowAnim = false; // the screen's logic runs under the fade, not only after it
};

class TGameFade {
  public:
    virtual ~TGameFade() = default;

    int Length = 0;       // ticks
    float Counter = 0.0f; // ticks elapsed
    int Active = 0;
    int Out = 1;                      // 1 to black, 0 from black
    float Ratio = 0.0f;               // 0 black .. 1 fully visible
    bool Done = false;                // read once by GetDone
    plat::VoiceId Channel = 0;        // follows the fade with the music volume
    TGameChannel* Channel2 = nullptr; // follows the fade with the sound volume
    bool Channel2IsGameChannelArray = true;
    int AllowAnim = 0;
    bool FadeInAborted = false;
    float FadeCounterBeforeAbort = 0.0f;
    bool SetToFullOnAbort = true;
    int AbortKey = 0;

    virtual int Init(float ms, int out, plat::VoiceId channel, int allowAnim, int startCounter,
                     TGameChannel* channel2);
    // A starting screen's fade-in from black over `ms`, with the sound of `channel` (when
    // given) following it; nothing while a fade runs.
    void FadeIn(int ms, TGameChannel* channel = nullptr, const TFadeInOptions& how = {});
    virtual void Finish();
    virtual int Manage();
    virtual void CalcRatio();
    virtual void FadeChannels();
    virtual void Draw();
    virtual int GetDone();
};
