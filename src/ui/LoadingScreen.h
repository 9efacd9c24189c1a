#pragma once
// The loading screen: while the shared resources load it is drawn through
// Game.MoveBar, at most once a frame; once the bar is full it waits for a click on its
// continue button (or any click, or Esc) and fades to its Destination, which the main
// program gives it.
#include <functional>
#include <memory>
#include <string>

#include "app/LoadingBar.h"
#include "app/LoadingDisplay.h"
#include "ui/Button.h"
#include "ui/WidgetScreen.h"

class TLoadingScreen : public TWidgetScreen, public ILoadingDisplay {
  public:
    std::unique_ptr<TLoadingBar> LoadingBar = std::make_unique<TLoadingBar>();
    std::unique_ptr<TButton> ClickHereButton;
    bool Finished = false;
    plat::ImagePtr LoadingTextImage;
    int LoadingX = 0, LoadingY = 0;
    bool DrawLoadingTextImage2 = false;
    plat::ImagePtr LoadingTextImage2;
    std::function<void()> CustomDrawFunction;
    std::function<void()> CustomKillFunction;
    // Work that waits until the screen with its continue button has been shown: run once,
    // in the first logic tick after the frame loop has drawn it. Set by the loading.
    std::function<void()> WhenShown;
    bool EscapeCloses = true; // Esc is left to the framework; false: Esc closes the screen like a click
    bool FadeMusic = false;   // the closing fade also fades the music

    void Start() override;
    void Kill() override;
    int Logic() override;
    void Draw() override;

    // Background, bar and "loading" picture files below Game.ImagePath.
    void SpecialLoad(const std::string& background, const std::string& bar, const std::string& text);
    void SetSteps(int steps);
    void SetClickHereButton(const std::string& image, const std::string& mouseOverImage,
                            const std::string& mouseOverSound, const std::string& clickSound, int y);
    int DrawLoading(int present) override;
    // The loading has returned: WhenShown waits for the next frame drawn.
    void LoadingDone() { ShownSinceLoading = false; }
    int Progress() override;
    void SetLoadingY(int y) override { LoadingY = y; }
    bool BarFrameDue() override;

  private:
    void Close();
    bool ShownSinceLoading = false;
    double LastBarFrameMs = -1.0e9;
};
