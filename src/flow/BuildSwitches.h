#pragma once
// The switches fixed when the game is built, each a CMake option that is off in every
// preset and in the player's game. The code behind them is in every program, so that it
// keeps building; it runs only where its switch is on. The answers come from one source
// file, which the build compiles twice: as the options say for the game, and with every
// switch on for the tests of that code.

// The test log's rows: with it off the log holds its header line only, and no event
// gathers anything for a row.
bool TestLogRowsBuilt();
// The settings file's format check before the settings are read: player data is moved
// aside when the file's first line is not its version.
bool SettingsFormatCheckBuilt();
// Player data is moved aside whenever the stored version is not this one.
bool WipeOnVersionChangeBuilt();
