/*
 * Fades the torch's loop after the flame goes out. CauterizerOff starts a countdown,
 * ManageChannels lowers the gain with it and stops the loop once it drops below zero; Init must
 * have set the fade's length first.
 */
#include "play/hud/Torch.h"

#include "app/Game.h"
#include "app/GameChannel.h"
#include "app/SoundChannel.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"

void TTorch::Init() {
    CauterizerVolumeLength = int(Game.CalcAnimLength(500));
    CauterizerVolumeCounter = 0.0f;
}

void TTorch::DrawCauterizerFuel(int x, int y) {
    // One drawing serves the pointer and the display: the board's.
    Grid.Hand.DrawCauterizerFuel(x, y);
}

void TTorch::CauterizerOff() {
    Grid.Hand.Cauterizer.On = false;
    // A fade already running is not restarted by a second call.
    if (CauterizerVolumeCounter <= 0.0f) CauterizerVolumeCounter = float(CauterizerVolumeLength);
}

void TTorch::ManageChannels() {
    if (Grid.Hand.Cauterizer.On) {
        // Lit again while fading: the new flame's loop plays on at full volume.
        CauterizerVolumeCounter = 0.0f;
        return;
    }
    if (CauterizerVolumeCounter <= 0.0f) return;
    CauterizerVolumeCounter -= Delta;
    if (CauterizerVolumeCounter >= 0.0f) {
        // The gain is the player's volume times the share of the fade left: volume 80 at half time
        // gives 0.8 * 0.5 = 0.4.
        if (Grid.TorchChannel != nullptr && CauterizerVolumeLength > 0)
            ChannelSetGain(Grid.TorchChannel->Channel, float(Game.Audio.SoundVolume) / 100.0f *
                                                           CauterizerVolumeCounter /
                                                           float(CauterizerVolumeLength));
        return;
    }
    CauterizerVolumeCounter = 0.0f;
    StopCauterizerSound();
}

void TTorch::StopCauterizerSound() {
    // Checked before the loop is stopped, while its channel can still be compared; a special
    // channel belonging to another sound is left alone.
    if (Grid.TorchChannel != nullptr && Game.Audio.SpecialChannel == Grid.TorchChannel->Channel)
        Game.Audio.SpecialChannel = 0;
    Grid.StopTorchLoop();
}

void TTorch::Paused() {
    if (!Grid.Hand.Cauterizer.On) return;
    Grid.Hand.Cauterizer.On = false;
    CauterizerVolumeCounter = 0.0f;
    StopCauterizerSound();
}
