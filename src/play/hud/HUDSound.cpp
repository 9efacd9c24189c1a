#include "play/hud/HUDSound.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/SoundBank.h"
#include "board/BoardEffects.h"
#include "board/GameGrid.h"

void PlayOnBoard(TGameGrid& board, const TGameSoundPtr& sound, const char* name) {
    BoardEffects().SoundPlayed(name);
    if (sound && board.Channels) board.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

void PlayOnGame(const TGameSoundPtr& sound, const char* name) {
    BoardEffects().SoundPlayed(name);
    if (sound && Game.Channels) Game.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

TGameSoundPtr HUDBankSound(const char* name) {
    // From a loaded bank a missing name is the bank's report.
    if (SoundBank == nullptr || SoundBank->Count() == 0) return nullptr;
    return SoundBank->Find(name);
}
