/*
 * Plays a display sound on the board's or the game's channels, after reporting its name to the
 * board's listeners, who hear it even when nothing can be played.
 */
#include "play/hud/HUDSound.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "board/BoardEffects.h"
#include "board/GameGrid.h"

void PlayOnBoard(TGameGrid& board, const TGameSoundPtr& sound, const char* name) {
    BoardEffects().SoundPlayed(name);
    if (sound && board.Channels) board.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

void PlayOnGame(const TGameSoundPtr& sound, const char* name) {
    BoardEffects().SoundPlayed(name);
    if (sound && Game.Audio.Channels) Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}
