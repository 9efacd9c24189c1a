/*
 * Manages and draws one picture button from plain images. Manage sets MouseOver and Clicked from
 * the pointer, then lets a key press override them; both ways of clicking end in Click. Draw only
 * reads the result. Load must come before CentreX, which needs the picture's width.
 */
#include "ui/ContinueButton.h"

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {

plat::ImagePtr LoadButtonImage(const std::string& name) {
    plat::ImagePtr img = LoadImageChecked(Game.ImagePath + name + ".png", plat::IMG_DEFAULT_FLAGS);
    if (img) img->setHandle(0.0f, 0.0f); // (x, y) is the button's top-left corner
    return img;
}

} // namespace

int TContinueButton::Load(const std::string& imageName, const std::string& mouseOverImage,
                          const std::string& mouseOverSound, const std::string& clickSound) {
    name = UpperAscii(imageName);
    image = LoadButtonImage(imageName);
    ImageMouseOver = mouseOverImage.empty() ? nullptr : LoadButtonImage(mouseOverImage);
    SoundMouseOver =
        mouseOverSound.empty() ? nullptr : TGameSound::Create(Game.SoundPath + mouseOverSound + ".wav", 0);
    SoundClick = clickSound.empty() ? nullptr : TGameSound::Create(Game.SoundPath + clickSound + ".wav", 0);
    w = image ? image->width() : 0;
    h = image ? image->height() : 0;
    Clicked = 0;
    MouseOver = 0;
    return 0;
}

int TContinueButton::CentreX(int newY) {
    // With a screen 800 wide and a picture 301 wide, 499 / 2 gives 249.
    const int left = (ScreenWidth - w) / 2; // whole pixels, as every centred widget
    x = float(left);
    y = float(newY);
    return 0;
}

void TContinueButton::Play(const TGameSoundPtr& sound, plat::VoiceId& ownChannel) {
    if (!sound) return;
    if (Game.Channels)
        Game.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
    else
        sound->PlayInChannel(ownChannel, 0.0f);
}

int TContinueButton::Click() {
    // Clicked holds the last tick's value, so clicks in consecutive ticks sound once.
    if (Clicked == 0) Play(SoundClick, ChannelClick);
    Clicked = 1;
    return 1;
}

int TContinueButton::SimulateClick() {
    // A key press also shows the hover picture, until the next Manage finds the pointer elsewhere.
    if (Click() == 1) MouseOver = 1;
    return 0;
}

void TContinueButton::Manage(TInputSnapshot& input) {
    if (input.PointerIn(x, y, float(w), float(h))) {
        if (MouseOver == 0) Play(SoundMouseOver, ChannelMouseOver);
        MouseOver = 1;
        // The click is taken so that nothing else handles it too.
        if (input.MouseHit())
            Click();
        else
            Clicked = 0;
    } else {
        MouseOver = 0;
        Clicked = 0;
    }
    // Must follow the pointer test, which clears Clicked when the pointer is away and would erase
    // the key's click.
    if (OKButton == 1 && (input.KeyHit(13) || input.KeyHit(32))) SimulateClick();
}

int TContinueButton::Draw() {
    // A missing hover picture falls back to the normal one.
    const plat::ImagePtr& pic = MouseOver == 1 && ImageMouseOver ? ImageMouseOver : image;
    if (!pic) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.drawImage(*pic, x, y);
    return 1;
}

int TContinueButton::Kill() {
    // The voices are stopped before the sounds they may be playing are let go.
    ChannelStop(ChannelMouseOver);
    ChannelStop(ChannelClick);
    image.reset();
    ImageMouseOver.reset();
    SoundMouseOver.reset();
    SoundClick.reset();
    return 0;
}
