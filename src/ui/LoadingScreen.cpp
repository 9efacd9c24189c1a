/*
 * Runs in two phases told apart by Finished. While it is 0, Progress steps the bar and copies its
 * end state, and Draw shows the bar with the loading picture. Once it is 1, Draw shows the
 * continue button and Logic waits for a click. Drawing that button sets ShownSinceLoading, which
 * in turn lets Logic run WhenShown on a later tick.
 */
#include "ui/LoadingScreen.h"

#include <algorithm>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

// "loading/LoadingBar.png" with "empty." gives "loading/LoadingBarempty.png".
std::string Sibling(const std::string& file, const std::string& insert) {
    // The extra 1 takes off the dot: "loading/LoadingBar.png" has 22 characters, less 3 for "png"
    // and 1 for the dot leaves 18, and the inserted text brings its own dot. Without an extension
    // nothing is cut.
    std::string ext = FileExtension(file);
    return file.substr(0, file.size() - ext.size() - (ext.empty() ? 0 : 1)) + insert + ext;
}

// Null for an absent file, so an optional picture that is missing does not reach LoadImageChecked.
plat::ImagePtr LoadIfPresent(const std::string& path) {
    if (!plat::fileExists(path)) return nullptr;
    return LoadImageChecked(path, plat::IMG_DEFAULT_FLAGS);
}

} // namespace

void TLoadingScreen::SpecialLoad(const std::string& background, const std::string& bar,
                                 const std::string& text) {
    name = "loading";
    ImageLoad(background, 0, 1);
    if (!bar.empty()) {
        plat::ImagePtr empty = LoadIfPresent(Game.ImagePath + Sibling(bar, "empty."));
        plat::ImagePtr final = LoadIfPresent(Game.ImagePath + Sibling(bar, "final."));
        // Kill releases the bar, so loading again after it needs a new one.
        if (!LoadingBar) LoadingBar = std::make_unique<TLoadingBar>();
        LoadingBar->Init(LoadImageChecked(Game.ImagePath + bar, plat::IMG_DEFAULT_FLAGS), empty, final);
    }
    LoadingTextImage = LoadImageChecked(Game.ImagePath + text, plat::IMG_DEFAULT_FLAGS);
    // With its handle in the middle, the picture is centred on LoadingX, LoadingY, set below to
    // the screen's centre.
    if (LoadingTextImage) LoadingTextImage->midHandle();
    LoadingX = ScreenWidth / 2;
    LoadingY = ScreenHeight / 2;
    Finished = 0;
    Game.Audio.MusicNone();
}

void TLoadingScreen::SetSteps(int steps) {
    if (LoadingBar) LoadingBar->SetSteps(steps);
}

void TLoadingScreen::SetClickHereButton(const std::string& image, const std::string& mouseOverImage,
                                        const std::string& mouseOverSound, const std::string& clickSound,
                                        int y) {
    ClickHereButton = TButton::CreateSpecial(image, mouseOverImage, mouseOverSound, clickSound);
    ClickHereButton->CentreX(y);
    ClickHereButton->OKButton = 1;
}

int TLoadingScreen::Progress() {
    if (!LoadingBar) return 0;
    LoadingBar->Progress();
    // Read after the step, so the step that fills the bar also switches the phase.
    Finished = LoadingBar->Finished;
    if (Finished == 1) {
        // Clicks made while loading must not close the screen afterwards.
        FlushInput();
        Game.Mouse.UpdateCoords();
    }
    return 0;
}

// Limits redraws while loading. At 60 Hz a frame is due after 16.7 ms; a call 10 ms after the last
// frame gives false and leaves LastBarFrameMs alone, so short waits add up. A finished bar is due
// at once.
bool TLoadingScreen::BarFrameDue() {
    if (Finished == 1) return true;
    // The floor of 1 keeps the division below valid if the window reports a rate of 0.
    const int hz = plat::hasBackend() && plat::backend().window().isOpen()
                       ? std::max(1, plat::backend().window().refreshRate())
                       : 60;
    const double now = plat::clock().millisPrecise();
    if (now - LastBarFrameMs < 1000.0 / hz) return false;
    LastBarFrameMs = now;
    return true;
}

void TLoadingScreen::Start() {
    TWidgetScreen::Start();
    if (!EscapeCloses) Game.IgnoreEscapeKey = true;
}

void TLoadingScreen::Close() {
    Game.ChangeScreen(Destination, {.FadeMusic = FadeMusic, .AllowAnim = false});
}

int TLoadingScreen::Logic() {
    if (WhenShown && ShownSinceLoading) {
        // Moved out and cleared before the call, so that the work may set a new WhenShown without
        // losing it.
        const std::function<void()> once = std::move(WhenShown);
        WhenShown = nullptr;
        once();
    }
    if (!ClickHereButton) {
        Close();
        return 0;
    }
    CaptureInput();
    bool pressed = Input.MouseHits() > 0; // looked at, not taken
    ClickHereButton->Manage(Input);
    bool escape = !EscapeCloses && Input.KeyHit(27);
    if (ClickHereButton->Clicked == 1 || pressed || escape) {
        // A click elsewhere or Esc is passed on as a press of the button; a real press has already
        // had its effect.
        if (ClickHereButton->Clicked != 1) ClickHereButton->SimulateClick();
        Close();
    }
    return 0;
}

void TLoadingScreen::Draw() {
    TWidgetScreen::Draw();
    plat::Renderer& r = plat::backend().renderer();
    if (Finished == 0 || !ClickHereButton) {
        if (LoadingBar) LoadingBar->Draw();
        r.setBlend(plat::Blend::Alpha);
        if (Finished == 0) DrawLoading(0);
    } else {
        // Beside the button the bar stays on screen only if it has a final picture.
        if (LoadingBar && LoadingBar->FinalImage) LoadingBar->Draw();
        ClickHereButton->Draw();
        ShownSinceLoading = true;
    }
    if (CustomDrawFunction) CustomDrawFunction();
}

// With present 0 it adds the picture to a frame that Draw is building; with 1 it makes a whole
// frame itself, from clearing to presenting.
int TLoadingScreen::DrawLoading(int present) {
    plat::Renderer& r = plat::backend().renderer();
    if (present == 1) r.clear();
    const plat::ImagePtr& pic =
        DrawLoadingTextImage2 && LoadingTextImage2 ? LoadingTextImage2 : LoadingTextImage;
    if (pic && (present == 0 || Game.Audio.Music == 1)) {
        r.setBlend(plat::Blend::Alpha);
        r.drawImage(*pic, float(LoadingX), float(LoadingY));
    }
    if (present == 1) {
        if (!Game.FadeMouse) Game.Mouse.Draw();
        // Shown while something loads: the loading goes on at once.
        r.present({.HoldRate = false});
    }
    return 0;
}

void TLoadingScreen::Kill() {
    TWidgetScreen::Kill();
    LoadingBar.reset();
    LoadingTextImage2.reset();
    if (ClickHereButton) ClickHereButton->Kill();
    ClickHereButton.reset();
    // Work still waiting is dropped with the screen.
    WhenShown = nullptr;
    if (CustomKillFunction) CustomKillFunction();
}
