#pragma once
// The caption style shared by the game's dialog buttons and every screen button drawn
// in the same family (options, in-game menu, title, the screens' OK buttons): light text that turns white
// under the pointer, greyed and pressed in while the button is down, scaled to fit.
#include <string>

class TButton;
class TMenu;
class TResources;

void StyleDialogButton(const TResources& resources, TButton& button, const std::string& caption);
// A screen button of that family added to the menu under the name given: the plain
// button picture with the caption, its pressed picture shown 350 ms and a fixed glow
// under the pointer, its top-left corner at x, y. Null when the menu refuses the name.
TButton* AddDialogStyleButton(const TResources& resources, TMenu& menu, const std::string& name,
                              const std::string& caption, float x, float y);
// The "OK" button of a screen or a panel, in that style, at the bottom centre of the
// screen; an empty caption is the text table's.
TButton* AddMenuOKButton(const TResources& resources, TMenu& menu, const std::string& caption);
