#pragma once
// The intro's clock: the classroom holds, cross-fades to the projected backdrop, the
// cartoon runs with its narration, the loading picture fades in over its last frames
// while the projector's hum fades out, the game's logo grows and holds, and the intro
// is over. Each tick reports what the screen has to do about it.
#include "toolkit/Animation.h"

class TIntroAnim;

class TIntroTimeline {
  public:
    static constexpr int kHold1Ms = 1000, kCrossFade1Ms = 1000, kCrossFade2Ms = 1000, kLogoMs = 300,
                         kHold2Ms = 1500;
    // The cartoon's frame from which the loading picture fades in.
    static constexpr int kLoadingFromFrame = 300;

    TAnimationPtr Hold1, CrossFade1, CrossFade2, LogoAnim, Hold2;
    // How long the classroom holds before the projector comes on, and the logo before
    // the intro is over.
    int Hold1Ms = kHold1Ms, Hold2Ms = kHold2Ms;

    // What one tick asks of the screen.
    struct TStep {
        bool ClassroomHeld = false; // the classroom's hold is over: the projector takes over
        bool CartoonStarts = false; // the cartoon and its narration begin
        bool Ended = false;         // the logo has held: the intro is over
    };

    // The five phases, none running.
    void Create();
    // The classroom's hold begins.
    void Start();
    // One tick: the phases in their order, the cartoon advanced.
    TStep Tick(TIntroAnim& cartoon);
    // The projector hum's share of the sound volume while the loading picture fades in
    // (1 down to 0); negative while that fade does not run.
    float ProjectorShare() const;

  private:
    bool CrossFade2Started = false, LogoStarted = false, Hold2Started = false, EndedOnce = false;
};
