// The torch: its fuel gauge and flame at the pointer, and its looping sound, which fades
// out when the flame goes out and stops at once when the game is paused.
#include "app/Game.h"
#include "app/GameChannel.h"
#include "app/SoundChannel.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/hud/HUD.h"

int THUD::DrawCauterizerFuel(int x, int y) {
    // One drawing serves the pointer and the display: the board's.
    Grid.Hand.DrawCauterizerFuel(x, y);
    return 0;
}

int THUD::CauterizerOff() {
    Grid.Hand.Cauterizer.On = false;
    if (CauterizerVolumeCounter <= 0.0f) CauterizerVolumeCounter = float(CauterizerVolumeLength);
    return 0;
}

int THUD::ManageChannels() {
    if (Grid.Hand.Cauterizer.On) {
        // Lit again while fading: the new flame's loop plays on at full volume.
        CauterizerVolumeCounter = 0.0f;
        return 0;
    }
    if (CauterizerVolumeCounter <= 0.0f) return 0;
    CauterizerVolumeCounter -= Delta;
    if (CauterizerVolumeCounter >= 0.0f) {
        if (Grid.TorchChannel != nullptr && CauterizerVolumeLength > 0)
            ChannelSetGain(Grid.TorchChannel->Channel, float(Game.SoundVolume) / 100.0f *
                                                           CauterizerVolumeCounter /
                                                           float(CauterizerVolumeLength));
        return 0;
    }
    CauterizerVolumeCounter = 0.0f;
    StopCauterizerSound();
    return 0;
}

int THUD::StopCauterizerSound() {
    if (Grid.TorchChannel != nullptr && Game.SpecialChannel == Grid.TorchChannel->Channel)
        Game.SpecialChannel = 0;
    Grid.StopTorchLoop();
    return 0;
}

void THUD::PausedUserFunction() {
    if (!HUD || !Grid.Hand.Cauterizer.On) return;
    Grid.Hand.Cauterizer.On = false;
    HUD->CauterizerVolumeCounter = 0.0f;
    HUD->StopCauterizerSound();
}
