#pragma once
// The frame's shared values, defined with the application object (Game.cpp): what the
// logic timer, the drawing helpers and the screen fade read without the object itself.
#include <string>

// The step of the logic tick now running, in ticks (1.0 for a whole tick, times the
// delta multiplier). Every counter and animation advances by it once per tick.
extern float Delta;
extern int DefaultFadeTime; // ms
extern int FlipSync;        // 1 wait for the vertical blank, 0 no wait, -1 software timer
extern int ScreenWidth;
extern int ScreenHeight;
extern int StartupStage;
extern std::string DefaultVersionNumber;
