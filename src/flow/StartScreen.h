#pragma once
#include "app/Screen.h"

// The first screen after start-up: the game's name on a dark background. Esc
// leaves the program.
class TStartScreen : public TScreen {
  public:
    TStartScreen() { name = "start"; }

    int Start() override;
    int Logic() override;
    int Draw() override;

  private:
    float Counter = 0.0f; // ticks since the start, for the gems' bobbing
};
