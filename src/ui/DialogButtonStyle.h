#pragma once
// The caption style shared by the game's dialog buttons and every screen button drawn
// in the same family (options, in-game menu, start screen): light text that turns white
// under the pointer, greyed and pressed in while the button is down, scaled to fit.
#include <string>

class TButton;

int StyleDialogButton(TButton& button, const std::string& caption);
