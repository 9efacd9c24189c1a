#pragma once
// The developer entry's player. A seam that opens a level or a screen changes the save
// data it plays with (marks levels won, sets the cash or the date, owns power-ups), and
// what is played from there is saved as usual: all of it goes to a copy of the current
// player in the shared folder's "scratch/" folder, never to the player's own file.
#include <string>

// Makes the current player (when there is one) play on from its scratch copy: the copy is
// made from the player's file the first time and kept for later starts, so that a script
// that starts the game several times sees what the earlier starts saved. Returns the
// copy's path, empty without a current player.
std::string UseScratchPlayer();
// Removes the temporary files that a run killed while saving to the scratch folder left
// there; every start does it, with the developer entry or without.
void TidyScratchFolder();
