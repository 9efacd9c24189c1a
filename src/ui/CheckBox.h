#pragma once
// A box that toggles a tick on a click (full screen in the options).
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "app/GameSound.h"
#include "ui/Widget.h"

class TCheckBox : public TWidget {
  public:
    bool Active = true; // false hides it
    float x = 0.0f, y = 0.0f;
    int CheckOffsetX = 0, CheckOffsetY = 0; // the tick, relative to the box
    TGameSoundPtr ClickSound, MouseOverSound;
    int State = 1; // 1 ticked
    bool Highlighted = false;
    bool Changed = false; // in a tick in which it was clicked
    TGameImagePtr BoxImage, BoxMOImage, CheckImage;

    // Pictures from Game.MenuPath + name (".png" added when the name has none); the box's
    // name + "MO" is its highlighted picture when that file exists.
    static std::unique_ptr<TCheckBox> Create(float x, float y, int state, const std::string& box,
                                             const std::string& tick);
    int Draw() override;
    void Kill() override;
    void LoadImages(const std::string& box, const std::string& tick);
    // Whether the box was clicked this tick.
    bool ManageClick(TInputSnapshot& input);
    void Manage(TInputSnapshot& input) override { Changed = ManageClick(input); }
};
