#pragma once
#include "app/GameSound.h"

class TGameGrid;

// The heads-up display's sounds. The board's listeners hear each by `name`, as they hear
// the board's own; a display without sounds loaded (tests) plays nothing.
// On the board's channels:
void PlayOnBoard(TGameGrid& board, const TGameSoundPtr& sound, const char* name);
// On the game's channels:
void PlayOnGame(const TGameSoundPtr& sound, const char* name);
