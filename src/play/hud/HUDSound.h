#pragma once
#include "app/GameSound.h"

class TGameGrid;
class TResources;

// The heads-up display's sounds. The board's listeners hear each by `name`, as they hear
// the board's own; a display without sounds loaded (tests) plays nothing.
// On the board's channels:
void PlayOnBoard(TGameGrid& board, const TGameSoundPtr& sound, const char* name);
// On the game's channels:
void PlayOnGame(const TGameSoundPtr& sound, const char* name);
// A sound of the loaded bank by name, or null while no sounds are loaded.
TGameSoundPtr HUDBankSound(const TResources& resources, const char* name);
