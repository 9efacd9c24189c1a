#pragma once
#include <memory>

#include "app/GameChannel.h"
#include "ui/WidgetScreen.h"

class TButton;
class TCheckBox;
class TMenu;
class TSlider;

// Music and sound volume, particle detail and full screen, changed live and written to
// the settings file once a visit: on the way out through OK or Esc, or when the window is
// closed while the screen is shown. It returns to the screen that opened it and leads to
// the credits when there are credits to show.
class TResources;

class TOptionsScreen : public TWidgetScreen {
  public:
    static constexpr int SLIDER_Y = 181;
    static constexpr int SLIDER_GAP = 53;

    explicit TOptionsScreen(const TResources& resources) : Resources(resources) { name = "options"; }
    const TResources& Resources;

    // Where the credits button leads; without credits the button is not shown.
    TScreen* Credits = nullptr;

    // Opens the options over a fade from `opener`, which they return to.
    bool Open(TScreen& opener);

    void Load() override;
    void Start() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    // Saves the settings and fades out to Destination.
    void Close();
    void ClickSound();
    // The window is being closed: what this visit changed is written, once.
    void SaveBeforeClose();

    bool OptionsChanged = false; // true once a control was used during this visit
    TSlider* MusicSlider = nullptr;
    TSlider* SoundSlider = nullptr;
    TSlider* DetailSlider = nullptr;
    TCheckBox* FullScreenCheckBox = nullptr;
    TMenu* Menu = nullptr;

  private:
    // This visit returns from the credits.
    bool BackFromCredits() const;
    void SaveSettings();
    bool Saved = false; // the settings of this visit are written
    TGameChannelPtr ChannelClick;
};
