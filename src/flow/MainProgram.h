#pragma once
// The game's entry point: start-up in its fixed order, the frame loop and the exit procedure.
#include <string>
#include <vector>

// The start-up sequence and the endless frame loop; returns only on a second call.
void GameMain();
// What an earlier installation left in the shared data folder: player data written by a
// pre-release version (up to 0.97) is moved aside into a dated folder once, after the
// settings are read, and the players this version reads whole are copied back.
void WipeDataFromOldVersion();
// Settings forced at every start (speech on at 80, region 0, no second portal splash;
// the intro on over versions up to 0.96), then the settings file rewritten as this version.
void ApplyDefaultSettings();
// Every profile, the best scores and the test log; files that are missing are passed over.
void DeleteAllPlayerData();
// Between the clean-exit check and reading the settings, with the format check built in
// (FERROWNIB_SETTINGS_FORMAT_CHECK, off in the game): the player data is moved aside when
// the settings file's first line is not its "Version No"; a file that cannot be read is
// left alone.
void CheckIniVersion();
// The format check's rule: the key of the first line, in upper case, is "VERSION NO".
bool SettingsStartWithVersion(const std::vector<std::string>& lines);
// Start-up step 8, in its order: the clean-exit check, the format check, the
// settings read, the old installation's data, the logic rate and the forced settings.
void ReadSettingsAtStart();
// The close-request hook (Game.TerminatedUserFunction): saves what a close must not
// lose, and never refuses the close.
int SaveBeforeClose();
// The exit procedure: the clean-exit marker, the pointer, the screens, the channels; ends
// the process with code 0.
void ExitGame();

namespace flow {
// The start-up sequence up to the frame loop; GameMain runs it once. Benchmarks run it
// and then their own frame loop.
void StartUp();
// Called once by main(); runs GameMain.
int RunMainProgram(int argc, char** argv);
} // namespace flow
