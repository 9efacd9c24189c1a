#pragma once
// The game's entry point: start-up in its fixed order, the frame loop and the exit procedure.
#include <string>

class TImageBank;
class TStartScreen;

// "V" and the game's version, drawn by the title screen.
extern std::string VersionText;
// The screen shown after start-up until the intro and loading screens exist.
extern TStartScreen* StartScreen;

// The start-up sequence and the endless frame loop; returns only on a second call.
int GameMain();
// The exit procedure: the clean-exit marker, the pointer, the channels; ends the process with code 0.
void ExitGame();

namespace flow {
// Called once by main(); runs GameMain.
int RunMainProgram(int argc, char** argv);
} // namespace flow
