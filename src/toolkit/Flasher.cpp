/*
 * Runs two countdowns from Manage: one for the whole life, and one that flips FlashState once the
 * start delay is over. Manage returns 1 when the life is used up, and FlashState then keeps its
 * last value.
 */
#include "toolkit/Flasher.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/GameSound.h"

std::shared_ptr<TFlasher> TFlasher::Create(int totalMs, int onMs, int offMs, int delayMs) {
    auto f = std::make_shared<TFlasher>();
    f->AnimCounter = Game.CalcAnimLength(totalMs);
    f->OnLength = int(Game.CalcAnimLength(onMs));
    f->OffLength = int(Game.CalcAnimLength(offMs));
    f->FlashCounter = float(f->OnLength);
    // The life counts down, so the delay becomes a level to fall to: 100 ticks with a delay of 30
    // start blinking at 70.
    f->DelayEnd = int(Game.CalcAnimLength(totalMs) - Game.CalcAnimLength(delayMs));
    f->FlashState = 1;
    return f;
}

int TFlasher::Manage() {
    if (AnimCounter > 0.0f) {
        AnimCounter -= Delta;
        if (AnimCounter <= 0.0f) {
            AnimCounter = 0.0f;
        } else if (AnimCounter <= float(DelayEnd)) {
            FlashCounter -= Delta;
            // Zero itself does not flip the state: with Delta 1, a length of 3 lasts four ticks.
            if (FlashCounter < 0.0f) {
                if (FlashState == 1) {
                    FlashState = 0;
                    FlashCounter = float(OffLength);
                } else {
                    FlashState = 1;
                    FlashCounter = float(OnLength);
                    PlayFlashSound();
                }
            }
        }
    }
    // The exact comparison works because the count is set to 0 when it runs out.
    return AnimCounter == 0.0f ? 1 : 0;
}

void TFlasher::PlayFlashSound() {
    if (FlashSound && Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*FlashSound, nullptr, 1.0f, 0.0f);
}

void TFlasher::SetToOff() {
    FlashState = 0;
    FlashCounter = float(OffLength);
}
