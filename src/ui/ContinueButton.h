#pragma once
// The loading screen's continue button: a picture with a mouse-over picture,
// hover and click sounds, clicked by the mouse or, as an OK button, by Enter or
// Space. Only what the loading screen needs of a button; its hover box excludes the
// right and bottom edges.
#include <string>

#include "app/GameSound.h"
#include "platform/Image.h"
#include "ui/Widget.h"

class TContinueButton : public TWidget {
  public:
    std::string name; // upper-cased image name
    plat::ImagePtr image;
    plat::ImagePtr ImageMouseOver;
    TGameSoundPtr SoundMouseOver;
    TGameSoundPtr SoundClick;
    float x = 0.0f, y = 0.0f;
    int w = 0, h = 0;
    int OKButton = 0;  // 1: Enter and Space press it
    int Clicked = 0;   // 1 in the tick it was clicked
    int MouseOver = 0; // 1 while hovered

    // Images from Game.ImagePath + name + ".png"; sounds from Game.SoundPath + name + ".wav".
    int Load(const std::string& image, const std::string& mouseOverImage, const std::string& mouseOverSound,
             const std::string& clickSound);
    int CentreX(int y);
    // Hover and click from the tick's input; the click is taken.
    void Manage(TInputSnapshot& input) override;
    int SimulateClick();
    int Click();
    int Draw() override;
    int Kill() override;

  private:
    // Through the game's pool, or on the button's own channel when there is none.
    void Play(const TGameSoundPtr& sound, plat::VoiceId& ownChannel);
    plat::VoiceId ChannelMouseOver = 0, ChannelClick = 0;
};
