#pragma once
#include "app/PartOf.h"
#include "platform/Audio.h"

class TGame;
class TGameChannel;

// The screen fade to and from black behind which every screen change happens.
// How a screen's fade-in from black runs, beyond its length.
struct TFadeInOptions {
    bool AllowAnim = false; // the screen's logic runs under the fade, not only after it
};

// How a fade runs, beyond its length.
struct TFadeOptions {
    bool Out = true;                  // to black; false: from black
    plat::VoiceId Channel = 0;        // a voice that follows the fade with the music volume
    bool AllowAnim = false;           // the screen's logic runs under the fade, not only after it
    TGameChannel* Channel2 = nullptr; // a pool channel that follows with the sound volume
};

// What one tick of a fade came to.
enum class TFadeTick {
    NoEnd,    // no fade ended this tick (none runs, or it goes on)
    RanOut,   // it reached its end this tick
    CutShort, // a key or click ended it this tick
};

// A part of the application object, which it is made with: the fade asks it for the
// length of a fade in ticks, its fade switches, the sound volumes and the screen to tell.
class TGameFade {
  public:
    explicit TGameFade(TGame& game) : game_(game) {}
    virtual ~TGameFade() = default;

    int Length = 0;       // ticks
    float Counter = 0.0f; // ticks elapsed
    bool Active = false;
    bool Out = true;                  // to black; false from black
    float Ratio = 0.0f;               // 0 black .. 1 fully visible
    bool Done = false;                // read once by GetDone
    plat::VoiceId Channel = 0;        // follows the fade with the music volume
    TGameChannel* Channel2 = nullptr; // follows the fade with the sound volume
    bool Channel2IsGameChannelArray = true;
    bool AllowAnim = false;
    bool FadeInAborted = false;
    float FadeCounterBeforeAbort = 0.0f;
    bool SetToFullOnAbort = true;
    int AbortKey = 0;

    // Starts a fade over `ms`; false (and nothing changes) while a fade runs.
    virtual bool Init(float ms, const TFadeOptions& how = {});
    // A starting screen's fade-in from black over `ms`, with the sound of `channel` (when
    // given) following it; nothing while a fade runs.
    void FadeIn(int ms, TGameChannel* channel = nullptr, const TFadeInOptions& how = {});
    virtual void Finish();
    virtual TFadeTick Manage();
    virtual void CalcRatio();
    virtual void FadeChannels();
    virtual void Draw();
    // The fade has ended since the last call.
    virtual bool GetDone();

  private:
    TPartOf<TGame> game_;
};
