#pragma once
#include "app/Screen.h"

// The screen on which one level is played, from its first frame to its end.
class TGameScreen : public TScreen {
  public:
    TGameScreen();
};

// The one game screen, created by the main program with the other screens.
extern TGameScreen* GameScreen;
