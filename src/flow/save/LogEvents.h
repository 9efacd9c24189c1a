#pragma once
// The game's side of the test log: each event gathers the facts its row shows (the
// player's name as the title screen has it, the total cash, the options, the level's
// figures) and hands them to the log. Nothing is gathered unless the rows are built in
// (FERROWNIB_TEST_LOG_ROWS), which they never are in the game.
#include <string>

#include "flow/save/LogFile.h"

class TProfile;

// One event; `text` and `profile` as the event's row takes them (the deleted player's
// name, the power-ups bought; the player created, loaded or chosen).
void LogEvent(TLogAction action, const std::string& text = {}, const TProfile* profile = nullptr);
// Start-up step 10: the log is made (with its header when the file is missing) and the
// game-loaded event logged.
void StartTestLog();
