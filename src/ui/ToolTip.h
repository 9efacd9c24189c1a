#pragma once
// A small panel with word-wrapped text that comes up beside the mouse pointer once the
// pointer has rested on something for a while, fades in, and fades out when the
// pointer leaves. The owner says each tick whether the pointer is on its area.
#include <memory>
#include <string>
#include <vector>

#include "app/Font.h"
#include "app/GameImage.h"
#include "app/GameSound.h"

class TInputSnapshot;

class TToolTip {
  public:
    bool Visible = false; // also while fading out
    float x = 0.0f, y = 0.0f;
    TGameImagePtr image; // the panel; its size places the tip and centres the text
    std::shared_ptr<TFont> font;
    bool RoundedCoords = true;
    int TextYOffset = 0;
    std::string Text;
    std::vector<std::string> TextWrapped;
    int TextDrawWidth = 200;
    bool DrawUnderMouseCursor = true;
    int GapFromMouse = 5;
    int XOffset = 0;
    bool SetCoordsOnceOnly = true; // the place is fixed once the tip is up; false: it follows the pointer
    float CollideCounter = 0.0f;
    int CollideCounterMax = 50; // ticks of rest before the tip comes up
    bool Fade = true;
    float FadeInSpeed = 0.02f;
    float FadeOutSpeed = 0.04f;
    float FadeLevel = 0.0f;
    bool AlwaysShowAboveMouse = false;
    TGameSoundPtr ToolTipSound;

    // One tick; `over` while the pointer is on the owner's area.
    void Collide(int over, const TInputSnapshot& input);
    void Kill();
    bool Draw();
    void SetCollideCounterMax(int ms);
    // Refused (0) while a fading tip is still showing.
    bool SetText(const std::string& text);
};
