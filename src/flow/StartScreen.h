#pragma once
#include "flow/save/PlayerChoice.h"
#include "ui/WidgetScreen.h"

class TButton;
class TOptionsScreen;

// The first screen after start-up: the game's name on a dark background, the current
// player with the play mode, and a button to change player. A first start asks for the
// new player's name and mode. It opens the options; Esc leaves the program.
class TStartScreen : public TWidgetScreen {
  public:
    TStartScreen() { name = "start"; }

    TOptionsScreen* Options = nullptr; // opened by its button, which is hidden without it
    TScreen* Editor = nullptr;         // the designer build's level editor, opened with Ctrl+E

    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;

  private:
    float Counter = 0.0f; // ticks since the start, for the gems' bobbing
    TButton* ChangePlayer = nullptr;
    TButton* OptionsButton = nullptr;
    TPlayerChoice Choice;
};
