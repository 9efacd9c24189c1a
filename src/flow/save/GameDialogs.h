#pragma once
// The game's dialogs in one look, and the play mode a new player chooses in them.

// The play mode chosen for a new player: 1 timed, 0 relaxed. A new game's save data
// copies it.
extern int PlayMode;
int ChooseTimedMode();
int ChooseRelaxedMode();
