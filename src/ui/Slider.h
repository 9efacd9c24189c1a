#pragma once
// A horizontal bar with a dot that sets a value from 0 to 100 while the bar is clicked
// or dragged (the volumes and the particle detail of the options).
#include <memory>
#include <string>

#include "toolkit/Sprite.h"
#include "ui/Widget.h"

class TSlider : public TSprite, public TWidget {
  public:
    TGameImagePtr DotImage;
    int DotX = 0, DotY = 0;
    int MouseOver = 0; // the pointer over the bar's active area
    int Value = 0;     // 0 to 100
    int Border = 0;    // dead margin at each end of the bar
    int BorderY = 5;   // the active area reaches this far above and below the bar
    int Changed = 0;   // 1 in a tick in which the player set the value

    // Pictures from Game.ImagePath + name + ".png"; a missing one is a fatal report.
    static std::unique_ptr<TSlider> CreateSpecial(const std::string& bar, const std::string& dot, int x,
                                                  int y, int border, const std::string& name, int borderY);
    void Load(const std::string& bar, const std::string& dot, const std::string& name);
    void LoadImages(const std::string& bar, const std::string& dot);
    void Init() override;
    void SetValue(int value);
    // True when the player set the value this tick (button 1 pressed or held over the bar).
    bool Manage(const TInputSnapshot& input);
    void Manage(TInputSnapshot& input) override {
        Changed = Manage(static_cast<const TInputSnapshot&>(input));
    }
    int Draw() override;
};
