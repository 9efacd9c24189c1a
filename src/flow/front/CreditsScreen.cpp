#include "flow/front/CreditsScreen.h"

#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardHost.h"
#include "flow/save/GameDialogs.h"
#include "platform/Backend.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

TGameImagePtr picture(const std::string& file) {
    return TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, 0);
}

} // namespace

void TCreditsScreen::Load() {
    ImageLoad("Credits/room.png", 0, 1);
    ScreenImage = picture("Credits/screen.png");
    FlickerImage = picture("Credits/screen_flicker.png");
    QXRLogo = picture("Credits/QXRLogo.png");
    ZOPLogo = picture("Credits/ZOPLogo.png");
    Roll.Logo1 = QXRLogo;
    Roll.Logo2 = ZOPLogo;
    Roll.SetText(Resources.Text("Credits", std::string()));

    ProjectorSound = TGameSound::Create(Game.SoundPath + "Credits/projector.ogg", SOUND_LOOP);
    ProjectorChannel = TGameChannel::Create();
    // Silent at first: the fade-in brings the hum up with the picture.
    ProjectorSound->volume = 0.0f;
    ProjectorSound->PlayInChannel(ProjectorChannel->Channel, 0.0f);
    ProjectorSound->volume = 1.0f;
    Hum = ProjectorChannel->Channel;
    Game.Audio.SpecialChannel = Hum; // the music switch mutes it too

    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    AddMenuOKButton(Resources, *menu, "");
    Menu = &AddWidget(std::move(menu));
    Game.FadeMusic = false;
    Leaving = false;
}

void TCreditsScreen::Start() {
    TWidgetScreen::Start();
    Game.IgnoreEscapeKey = true; // Esc presses OK, below
    Roll.Restart();
    Game.GameFade.FadeIn(Game.DefaultFadeTime, ProjectorChannel.get());
}

int TCreditsScreen::Logic() {
    TScreen::Logic();
    CaptureInput();
    Manage(Input);
    return 0;
}

void TCreditsScreen::Manage(TInputSnapshot& input) {
    Roll.ScrollCredits(Delta);
    if (Menu && OKMenuLeaves(*Menu, input, Leaving)) Close();
}

void TCreditsScreen::Close() {
    // A fade still running keeps its destination; the next press tries again.
    if (Leaving || Game.Fading()) return;
    Leaving = Game.ChangeScreen(Options);
    // The hum fades out with the picture.
    if (Leaving && ProjectorChannel && Game.GameFade.Active) Game.GameFade.Channel2 = ProjectorChannel.get();
}

void TCreditsScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.setBlend(plat::Blend::Solid);
    r.clear();
    // A paused game shows the dark frame steadily. Drawn every frame, so from the effects'
    // source: the rules' never hangs on the frame rate.
    const bool lit = !Game.Paused && EffectsRandom().RandomRange(1, 100) <= 50;
    if (const TGameImagePtr& screen = lit ? ScreenImage : FlickerImage; screen)
        screen->Draw(kScreenX, kScreenY);
    Roll.Draw(lit);
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    if (Image) r.drawImage(*Image, 0, 0);
    if (Menu) Menu->Draw();
    r.resetState();
}

void TCreditsScreen::Kill() {
    TWidgetScreen::Kill();
    ScreenImage.reset();
    FlickerImage.reset();
    QXRLogo.reset();
    ZOPLogo.reset();
    Roll.Logo1.reset();
    Roll.Logo2.reset();
    ProjectorSound.reset();
    // The fade-out may have stopped the hum already, emptying its channel.
    if (Hum != 0 && Game.Audio.SpecialChannel == Hum) Game.Audio.SpecialChannel = 0;
    Hum = 0;
    if (ProjectorChannel) {
        ProjectorChannel->Kill();
        ProjectorChannel.reset();
    }
    Menu = nullptr;
}
