#pragma once
// The first screen of a start: after the logo splashes, a doctor's classroom dims into a
// projected cartoon of Nib and the ailments the game cures, with labels popping up and a
// narration, and ends on the loading picture and the game's logo. It then loads the
// game's resources and hands over to the loading screen, at once when the "Intro"
// setting is off. After the first run (once a player exists) a click, Enter, Space or Esc
// skips it.
#include <memory>
#include <string>

#include "app/GameChannel.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "flow/front/IntroAnim.h"
#include "flow/front/IntroCallOuts.h"
#include "flow/front/IntroTimeline.h"
#include "ui/WidgetScreen.h"

class TLoadingScreen;
class TResources;

class TIntroScreen : public TWidgetScreen {
  public:
    // Added to every place of the cartoon and its call-outs.
    static constexpr int XOFFSET = -28, YOFFSET = -70;
    static constexpr int kFramesPerSecond = 12;
    static constexpr int kFadeInMs = 1000;
    // Splash times, in ms.
    static constexpr int kSplashIn = 500, kSplashFull = 750, kSplashOut = 500;
    // How long the splashes (the games portal's and the studio's) stay at full strength.
    int SplashFullMs = kSplashFull;

    // `resources` is where the loading the intro runs puts what it loads.
    explicit TIntroScreen(TResources& resources) : Resources(resources) { name = "intro"; }

    TResources& Resources;
    // Where the resources load and the intro leads (also its Destination).
    TLoadingScreen* Loading = nullptr;

    TGameSoundPtr ClickSound, IntroSpeech, ProjectorSound;
    TGameChannelPtr ProjectorChannel;
    std::unique_ptr<TIntroAnim> IntroAnim;
    TIntroCallOuts CallOuts;
    TGameImagePtr ClassRoom, Backdrop, LoadingScreen, NibLogo, FlickerImage;
    TIntroTimeline Timeline;
    bool FirstRun = false; // true while no player exists: the intro cannot be skipped
    int Loads = 0;         // times this start's intro loaded the resources: once

    void Load() override;
    void Start() override;
    void PostFadeIn() override;
    void Kill() override;
    int Logic() override;
    void Draw() override;
    void SetEscDestination() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    // Ends the intro and loads the resources, once however often it is asked; skipped
    // when the player cut it short.
    void Close(bool skipped);
    // The tune, the sounds, the pictures, the cartoon and the timeline.
    void LoadAnim();
    // The intro is over and the resources are loaded.
    bool Closed() const { return ClosedOnce; }
    // A player's profile exists.
    static bool AnyProfile();

  private:
    void Skip();
    void Leave();
    void ReportSection();
    std::string ReportedSection; // the strip last told to scripts
    void DrawCartoon(float alpha) const;
    bool Shown = false; // the intro's own pictures and sounds were loaded
    bool ClosedOnce = false;
    bool SkipPending = false; // the fade-in was cut short: skipped in the next tick
};
