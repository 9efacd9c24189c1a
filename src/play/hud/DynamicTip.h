#pragma once
// The small floating tips of a level: an arrow picture with an optional line of text that
// may flash, bob toward what it points at and fade away. The HUD owns the level's list,
// runs it every tick and draws it over its panels; the player state and the HUD add tips
// and take them away again by tag.
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "toolkit/Counter.h"
#include "toolkit/Flasher.h"
#include "toolkit/SineCounter.h"
#include "toolkit/SpriteList.h"
#include "ui/Label.h"

// How a tip behaves once made.
struct TDynamicTipStyle {
    bool Flash = false; // blinks (on 667 ms, off 333 ms) for 5000 ms; else it simply lives 5000 ms
    bool Fade = false;  // fades out over 500 ms when its time is up; else it goes at once
    int Direction = 0;  // 0 still; -1 or 1: bobs along x by up to 10 pixels that way
};

class TDynamicTip {
  public:
    std::string Tag; // set by the creator; tips are taken away by tag
    float x = 0.0f, y = 0.0f;
    TFlasherPtr Flasher;
    TCounterPtr Fader;
    TGameImagePtr Image;
    std::unique_ptr<TLabel> Label; // none when the text is empty
    TCounterPtr LifeCounter;
    int PointingDirection = 0;
    TSineCounterPtr SineCounter;

    // The label gets no font or colour here: the creator gives it the tip's look.
    static std::shared_ptr<TDynamicTip> Create(TGameImagePtr picture, float x, float y,
                                               const std::string& text, TDynamicTipStyle style);
    // False while hidden (an off phase of the flashing) or once killed.
    bool Draw();
    // Starts the fade-out; true when the tip has no fade and was killed at once.
    bool Fade();
    void Kill();
    // One tick; true when the tip is finished and must leave its list.
    bool Manage();
};

class TDynamicTipList : public TSpriteList<TDynamicTip> {
  public:
    std::shared_ptr<TDynamicTip> AddNew(TGameImagePtr picture, float x, float y, const std::string& text,
                                        TDynamicTipStyle style);
    void Draw();
    // Kills every tip and empties the list.
    void Kill();
    void Manage();
    // Kills and takes away every tip whose tag is exactly `tag`.
    void RemoveTaggedTip(const std::string& tag);
};
