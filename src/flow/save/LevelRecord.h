#pragma once
// What a won level leaves in the player's progress: the cash, the level's best score and
// best time, the level's record, and the disease it cures; and the flags the office reads
// after the level.
#include <string>

#include "play/PlayProgress.h"

// A win was recorded (not a test play, not a replay).
extern bool LevelJustCompleted;
// That win completed every level of the current disease.
extern bool DiseaseJustCured;

// Records `win` for the player `name` in the save data and the best scores. A test play
// records nothing. A level already won (a replay) earns no cash and leaves the level's
// record and the disease's progress as they are, but can still set a best score or time.
// A level outside the tables records nothing.
TLevelWinRecord RecordWonLevel(const TLevelWin& win, const std::string& name, bool testing);
