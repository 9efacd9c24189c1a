#pragma once
// The credits, from the options: a projector in a dark room throws the credits onto a
// tilted screen, where they roll up for ever while the projector hums and flickers. OK,
// Esc or a click anywhere returns to the options.
#include "app/GameChannel.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "flow/front/CreditsRoll.h"
#include "ui/WidgetScreen.h"

class TMenu;
class TResources;

class TCreditsScreen : public TWidgetScreen {
  public:
    // Where the projection screen stands in the room.
    static constexpr float kScreenX = 191.0f, kScreenY = 45.0f;

    explicit TCreditsScreen(const TResources& resources) : Resources(resources), Roll(resources) {
        name = "credits";
    }
    const TResources& Resources;

    TGameImagePtr ScreenImage, FlickerImage, QXRLogo, ZOPLogo;
    TCreditsRoll Roll;
    TGameSoundPtr ProjectorSound;
    TGameChannelPtr ProjectorChannel;
    TMenu* Menu = nullptr;
    // The room (the screen's background picture) is drawn over everything, its window
    // onto the projection screen left open.

    void Load() override;
    void Start() override;
    int Logic() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    // Fades out with the hum to the options.
    void Close();
    // Where the credits return (the options screen).
    TScreen* Options = nullptr;

  private:
    bool Leaving = false;
    plat::VoiceId Hum = 0; // the hum's voice, as the music switch knows it
};
